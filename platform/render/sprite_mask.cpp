#include "platform/render/sprite_mask.h"

#include <algorithm>

#include "platform/core/game_object.h"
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

MaskShape SpriteMask::WorldShape() const {
  MaskShape shape;
  if (!sprite) return shape;
  Bounds b = sprite->bounds();
  Affine2D m = transform()->localToWorldMatrix();
  Vec2 lo = b.min(), hi = b.max();
  shape.corners = {m.MultiplyPoint(lo), m.MultiplyPoint({hi.x, lo.y}), m.MultiplyPoint(hi), m.MultiplyPoint({lo.x, hi.y})};
  if (m.Determinant() < 0) std::reverse(shape.corners.begin(), shape.corners.end());
  return shape;
}

}  // namespace engine
