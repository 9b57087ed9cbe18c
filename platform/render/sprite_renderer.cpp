#include "platform/render/sprite_renderer.h"

#include <array>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/world_batch.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

namespace {
// The sprite's corners in local units (bottom-left, bottom-right, top-right, top-left of the image),
// mirrored about the pivot as asked.
std::array<Vec2, 4> Corners(const Sprite& s, bool flipX, bool flipY) {
  Bounds b = s.bounds();
  Vec2 lo = b.min(), hi = b.max();
  std::array<Vec2, 4> c{Vec2{lo.x, lo.y}, Vec2{hi.x, lo.y}, Vec2{hi.x, hi.y}, Vec2{lo.x, hi.y}};
  for (Vec2& p : c) p = {flipX ? -p.x : p.x, flipY ? -p.y : p.y};
  return c;
}
}  // namespace

Bounds SpriteRenderer::bounds() const {
  Bounds out{transform()->position(), {}};
  if (!sprite) return out;
  Affine2D m = transform()->localToWorldMatrix();
  auto c = Corners(*sprite, flipX, flipY);
  out = {m.MultiplyPoint(c[0]), {}};
  for (int i = 1; i < 4; ++i) out.Encapsulate(m.MultiplyPoint(c[i]));
  return out;
}

void SpriteRenderer::Draw(WorldBatch& batch) {
  if (!sprite) return;
  Affine2D m = transform()->localToWorldMatrix();
  auto c = Corners(*sprite, flipX, flipY);
  Rect uv = sprite->uvRect();
  // Mirroring moves the corners about the pivot; the uvs stay with them, so the image flips.
  float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
  batch.Begin(sprite->texture.get(), MaterialLook::Of(activeMaterial(), Time::time, uint32_t(GetInstanceID())),
              maskInteraction);
  int a = batch.AddVertex(m.MultiplyPoint(c[0]), color, {u0, v0});
  int b = batch.AddVertex(m.MultiplyPoint(c[1]), color, {u1, v0});
  int d = batch.AddVertex(m.MultiplyPoint(c[2]), color, {u1, v1});
  int e = batch.AddVertex(m.MultiplyPoint(c[3]), color, {u0, v1});
  batch.AddQuad(a, b, d, e);
  batch.End();
}

}  // namespace engine
