// Lays out styled runs into lines (word wrap, right-to-left lines, per-script fonts) and draws them into
// a surface. Sizes in canvas units; drawing happens at canvas units × pixelsPerUnit, the canvas scale.
#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/text_run.h"

struct SDL_Surface;

namespace engine {

struct TextLayoutParams {
  float pixelsPerUnit = 1;
  // Wraps lines longer than this (canvas units); 0 never wraps.
  float wrapWidth = 0;
  // Horizontal alignment of the lines within the block: 0 left, 0.5 centre, 1 right.
  float alignX = 0;
  float lineSpacing = 1;
};

// The block's size in canvas units.
Vec2 MeasureText(const std::vector<TextRun>& runs, const TextLayoutParams& p);
// True when the text fits the box (canvas units) with every line broken between words: no word is
// wider than the wrap width and the block is no taller (and, without wrapping, no wider) than the box.
bool TextFits(const std::vector<TextRun>& runs, const TextLayoutParams& p, Vec2 box);
// A new ARGB surface with the text (the caller frees it), or nullptr when nothing is drawn.
SDL_Surface* RenderText(const std::vector<TextRun>& runs, const TextLayoutParams& p);

}  // namespace engine
