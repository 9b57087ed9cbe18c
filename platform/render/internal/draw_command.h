// One SDL_RenderGeometry call (plus its added-colour pass), in target pixels with y down.
#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/screen_draw_list.h"
#include "platform/render/texture_2d.h"

namespace engine::internal {

struct DrawCommand {
  const Texture2D* texture = nullptr;
  BlendMode blend = BlendMode::Alpha;
  Color add = Color::clear();
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  std::optional<SDL_Rect> clip;
};

// Converts a vertex already in target pixels (y down).
SDL_Vertex ToSdl(Vec2 pixel, Color color, Vec2 uv);
void Execute(const DrawCommand& cmd);

// Clears the current target to colour before the next draw on it, unless that draw covers the whole
// target with opaque pixels (a sky): then the clear is skipped as unseen.
void ClearBeforeNextDraw(SDL_Color color);
// Does a clear still waiting (nothing was drawn after it).
void FinishPendingClear();
// Forgets a clear still waiting: what is drawn next covers the whole target with opaque pixels.
void DropPendingClear();

// What a frame put on the target, as the plain rectangle copies that would draw the same textures at the
// same places (benchmarks compare the frame with them).
struct RecordedCopy {
  SDL_Texture* texture = nullptr;  // nullptr: a filled rectangle
  SDL_Rect src{}, dst{};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};
// Appends every later draw to out until called with nullptr.
void RecordDraws(std::vector<RecordedCopy>* out);
bool IsRecordingDraws();

}  // namespace engine::internal
