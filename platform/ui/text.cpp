/*
 * Draws a string into a texture and places it as one quad in the rectangle. mainTexture,
 * RenderedSize and PopulateMesh first call Refresh, which compares a key built from the layout
 * inputs with the last one and redraws only on a difference. The key, texture and size are mutable
 * because these const calls fill them on demand. Best fit adjusts the runs between Runs and the
 * drawing.
 */
#include "platform/ui/text.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/render/texture_2d.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/internal/font_library.h"
#include "platform/ui/internal/text_layout.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
int languageGeneration = 0;  // bumps when the Han forms change, so cached texts redraw
}  // namespace

void Text::SetLanguage(std::string_view code) {
  FontLibrary::SetLanguage(code);
  ++languageGeneration;
}

TextRun Text::BaseRun() const {
  bool bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
  bool italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
  return {text, color, bold, italic, fontSize};
}

std::vector<TextRun> Text::Runs() const { return {BaseRun()}; }

float Text::PixelsPerUnit() const {
  Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1.f;
  // Guards the later division by this scale when the canvas reports zero or less.
  return s > 0 ? s : 1.f;
}

std::vector<TextRun> Text::FittedRuns(const TextLayoutParams& p) const {
  std::vector<TextRun> runs = Runs();
  RectTransform* rt = rectTransform();
  if (!resizeTextForBestFit || !rt || fontSize <= 0 || text.empty()) return runs;
  Vec2 box = rt->size();
  if (box.x <= 0 || box.y <= 0) return runs;
  auto scaled = [&](float size) {
    std::vector<TextRun> out = runs;
    // One ratio for all runs keeps mixed sizes in proportion: fitting 14 down to 7 turns a run of
    // 20 into 10.
    for (TextRun& r : out) r.size *= size / fontSize;
    return out;
  };
  if (TextFits(runs, p, box)) return runs;
  // The largest whole size from the minimum up to fontSize that fits; the minimum when none does.
  int lo = static_cast<int>(std::ceil(std::min(resizeTextMinSize, fontSize)));
  int hi = static_cast<int>(std::floor(fontSize));
  int best = lo;
  // Binary search, relying on smaller sizes fitting whenever a larger one does. From 10 to 14: 12
  // fits, 13 does not, so 12 is chosen.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (TextFits(scaled(static_cast<float>(mid)), p, box)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return scaled(static_cast<float>(best));
}

void Text::Refresh() const {
  RectTransform* rt = rectTransform();
  TextLayoutParams p;
  p.pixelsPerUnit = PixelsPerUnit();
  // Zero stands for no wrapping.
  p.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->size().x : 0;
  p.alignX = AnchorFractions(alignment).x;
  p.lineSpacing = lineSpacing;
  std::ostringstream key;
  // An input that affects the drawing must be part of this key, or changing it leaves the old
  // texture on screen.
  key << text << '\x1f' << fontSize << ',' << static_cast<int>(fontStyle) << ',' << p.alignX << ',' << p.wrapWidth
      << ',' << lineSpacing << ',' << p.pixelsPerUnit << ',' << color.r << ',' << color.g << ',' << color.b << ','
      << color.a << ',' << languageGeneration;
  // Height matters only to best fit; leaving it out otherwise avoids needless redraws.
  if (resizeTextForBestFit && rt) key << ",fit " << resizeTextMinSize << ',' << rt->size().x << ',' << rt->size().y;
  if (key.str() == key_) return;
  // Stored before drawing, so a failed render is not retried until an input changes.
  key_ = key.str();
  texture_.reset();
  size_ = {};
  if (text.empty()) return;
  if (SDL_Surface* s = RenderText(FittedRuns(p), p)) {
    texture_ = Texture2D::FromSurface(s);
    // The surface is in pixels: 200 at 2 pixels per unit is 100 canvas units.
    size_ = Vec2{static_cast<float>(s->w), static_cast<float>(s->h)} / p.pixelsPerUnit;
    SDL_FreeSurface(s);
  }
}

const Texture2D* Text::mainTexture() const {
  Refresh();
  return texture_.get();
}

Vec2 Text::RenderedSize() const {
  Refresh();
  return size_;
}

Vec2 Text::PreferredSize() const {
  TextLayoutParams p;
  p.pixelsPerUnit = PixelsPerUnit();
  p.lineSpacing = lineSpacing;
  return MeasureText(Runs(), p);
}

void Text::PopulateMesh(UiMesh& mesh) const {
  RectTransform* rt = rectTransform();
  Refresh();
  if (!rt || !texture_) return;
  Rect r = rt->rect();
  Vec2 a = AnchorFractions(alignment);
  // The alignment fraction shares out the spare width: 40 spare at 0.5 shifts the text by 20. Text
  // wider than the rectangle makes this negative and spills over.
  float x = r.x + (r.width - size_.x) * a.x;
  float top = r.yMax() - (r.height - size_.y) * a.y;
  // Colours are drawn into the texture; the vertices carry the selectable tint only.
  mesh.AddQuad({x, top - size_.y}, {x + size_.x, top}, {0, 0}, {1, 1}, tint());
}

ENGINE_REGISTER_COMPONENT(Text);

}  // namespace engine
