/*
 * Turns a list of points into a ribbon of quads, with one left and one right vertex per point.
 * WorldPoints supplies the same path to bounds and Draw, and Draw spreads width, colour and
 * texture coordinates by distance travelled rather than by point index.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/world_batch.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::SetPositionCount(int n) {
  n = std::max(0, n);
  // Added points repeat the last position, so a longer line keeps its shape until they are set.
  positions.resize(n, positions.empty() ? Vec3{} : positions.back());
}

void LineRenderer::SetPosition(int index, Vec3 p) {
  if (index >= 0 && index < positionCount()) positions[index] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[index] : Vec3{};
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> pts;
  pts.reserve(positions.size() + 1);
  Affine2D m = useWorldSpace ? Affine2D{} : transform()->localToWorldMatrix();
  for (const Vec3& p : positions) pts.push_back(m.MultiplyPoint(Vec2(p)));
  // Two points are left open, since closing them would only retrace the same segment.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  return pts;
}

Bounds LineRenderer::bounds() const {
  auto pts = WorldPoints();
  if (pts.empty()) return {transform()->position(), {}};
  Bounds b{pts[0], {}};
  for (Vec2 p : pts) b.Encapsulate(p);
  float w = std::max(startWidth, endWidth) * widthMultiplier / 2;
  b.extents += Vec2{w, w};
  return b;
}

void LineRenderer::Draw(WorldBatch& batch) {
  auto pts = WorldPoints();
  if (pts.size() < 2) return;
  std::vector<float> along(pts.size(), 0.f);
  for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
  // The floor keeps t from becoming 0 / 0 when all points coincide.
  const float total = std::max(along.back(), 1e-6f);
  const Material* mat = activeMaterial();
  batch.Begin(mat ? mat->mainTexture.get() : nullptr, MaterialLook::Of(mat, Time::time, uint32_t(GetInstanceID())),
              maskInteraction);
  int prevL = -1, prevR = -1;
  for (size_t i = 0; i < pts.size(); ++i) {
    // Joint normal: the mean of the neighbouring segments' normals, lengthened to keep the width (miter,
    // limited so sharp turns do not spike).
    Vec2 dIn = i > 0 ? (pts[i] - pts[i - 1]).Normalized() : Vec2{};
    Vec2 dOut = i + 1 < pts.size() ? (pts[i + 1] - pts[i]).Normalized() : Vec2{};
    Vec2 dir = (dIn + dOut).Normalized();
    // Where the line folds straight back the two directions cancel out, so the outgoing one is
    // used; an end point uses its only segment.
    if (dir == Vec2{}) dir = dOut == Vec2{} ? dIn : dOut;
    Vec2 normal{-dir.y, dir.x};
    float miter = 1;
    // A right-angle turn has a dot product of about 0.707 and widens the joint 1.41 times; the
    // 0.35 floor caps this at about 2.86.
    if (dIn != Vec2{} && dOut != Vec2{}) miter = 1.f / std::max(0.35f, Vec2::Dot(normal, Vec2{-dIn.y, dIn.x}));
    float t = along[i] / total;
    float half = Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier / 2 * miter;
    Color c = Color::Lerp(startColor, endColor, t);
    int l = batch.AddVertex(pts[i] + normal * half, c, {t, 1});
    int r = batch.AddVertex(pts[i] - normal * half, c, {t, 0});
    // The first point has no earlier pair to join, which the -1 marks.
    if (prevL >= 0) batch.AddQuad(prevR, r, l, prevL);
    prevL = l;
    prevR = r;
  }
  batch.End();
}

}  // namespace engine
