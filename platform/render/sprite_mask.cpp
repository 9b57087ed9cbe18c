/*
 * Turns sprite masks into world-space quads, which RenderCamera gathers for its batch. WorldShapes
 * starts from local rectangles, either the solid pixels found by AlphaRects or the sprite's
 * bounds, and maps them through the object's transform. AlphaRects caches its result in members,
 * because scanning the pixels is the costly step.
 */
#include "platform/render/sprite_mask.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/internal/polygon_clip.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteMask);

namespace {
std::vector<SpriteMask*>& Registry() {
  static std::vector<SpriteMask*> all;
  return all;
}
}  // namespace

const std::vector<SpriteMask*>& SpriteMask::All() { return Registry(); }
void SpriteMask::OnEnable() { Registry().push_back(this); }
void SpriteMask::OnDisable() { std::erase(Registry(), this); }

// Needs a sprite with a texture, which WorldShapes checks first. The returned reference is to the
// cache, which the next rebuild overwrites.
const std::vector<Rect>& SpriteMask::AlphaRects() const {
  const Texture2D& t = *sprite->texture;
  if (rectsSprite_ == sprite.get() && rectsVersion_ == t.version()) return alphaRects_;
  rectsSprite_ = sprite.get();
  rectsVersion_ = t.version();
  alphaRects_.clear();
  // Runs of solid pixels per row, a run joining the rectangle above it when it spans the same columns.
  const int x0 = static_cast<int>(sprite->rect.x), y0 = static_cast<int>(sprite->rect.y);
  const int w = static_cast<int>(sprite->rect.width), h = static_cast<int>(sprite->rect.height);
  const float k = 1 / sprite->pixelsPerUnit;
  const Vec2 pivot{sprite->pivot.x * sprite->rect.width, sprite->pivot.y * sprite->rect.height};
  // Indices rather than pointers, because alphaRects_ may reallocate as it grows.
  std::vector<size_t> open, next;  // rectangles ending on the previous row
  for (int y = 0; y < h; ++y) {
    next.clear();
    // The loop has no step of its own: a clear pixel advances x by one, a solid run moves it past
    // its end.
    for (int x = 0; x < w;) {
      if (!t.AlphaSolid(x0 + x, y0 + y, alphaCutoff)) {
        ++x;
        continue;
      }
      int start = x;
      while (x < w && t.AlphaSolid(x0 + x, y0 + y, alphaCutoff)) ++x;
      // With k = 0.01 and the pivot at pixel (16, 16), solid columns 4 to 9 on row 0 give x =
      // -0.12, y = -0.16, width 0.06 and height 0.01.
      Rect run{(static_cast<float>(start) - pivot.x) * k, (static_cast<float>(y) - pivot.y) * k,
               static_cast<float>(x - start) * k, k};
      // Exact float comparison works here, as equal columns go through the same arithmetic and
      // give identical values.
      auto above = std::find_if(open.begin(), open.end(), [&](size_t i) {
        return alphaRects_[i].x == run.x && alphaRects_[i].width == run.width;
      });
      if (above != open.end()) {
        // Three rows with the same solid columns thus end as one rectangle 3 * k high.
        alphaRects_[*above].height += k;
        next.push_back(*above);
      } else {
        next.push_back(alphaRects_.size());
        alphaRects_.push_back(run);
      }
    }
    // Only rectangles reached by this row stay open, so a gap of one row starts a new one.
    std::swap(open, next);
  }
  return alphaRects_;
}

std::vector<MaskShape> SpriteMask::WorldShapes() const {
  std::vector<MaskShape> shapes;
  if (!sprite) return shapes;
  std::vector<Rect> local;
  if (useSpriteAlpha && sprite->texture) {
    local = AlphaRects();
  } else {
    Bounds b = sprite->bounds();
    local.push_back({b.min().x, b.min().y, b.max().x - b.min().x, b.max().y - b.min().y});
  }
  Affine2D m = transform()->localToWorldMatrix();
  for (const Rect& r : local) {
    MaskShape& shape = shapes.emplace_back();
    shape.corners = {m.MultiplyPoint({r.xMin(), r.yMin()}), m.MultiplyPoint({r.xMax(), r.yMin()}),
                     m.MultiplyPoint({r.xMax(), r.yMax()}), m.MultiplyPoint({r.xMin(), r.yMax()})};
    // A mirroring transform turns the counter-clockwise corners clockwise; reversing them keeps
    // the winding the same for every shape.
    if (m.Determinant() < 0) std::reverse(shape.corners.begin(), shape.corners.end());
  }
  return shapes;
}

}  // namespace engine
