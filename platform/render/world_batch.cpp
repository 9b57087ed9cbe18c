/*
 * Gathers one group of triangles at a time in world units, cuts it to the sprite masks and the
 * camera's view, and turns it into a draw command in target pixels. A group runs from Begin
 * through AddVertex and AddTriangle or AddQuad to End, where all the cutting and drawing happens.
 * The projection, masks and view outlast groups and must be set before End.
 */
#include "platform/render/world_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/render/internal/draw_command.h"
#include "platform/render/internal/polygon_clip.h"
#include "platform/render/internal/still_draws.h"

namespace engine {

// Clears what an earlier group may have left, since End can return without emptying the buffers.
// The texture is kept as a bare pointer, so it must stay alive through End.
void WorldBatch::Begin(const Texture2D* texture, const MaterialLook& look, SpriteMaskInteraction mask) {
  texture_ = texture;
  look_ = look;
  mask_ = mask;
  vertices_.clear();
  indices_.clear();
}

int WorldBatch::AddVertex(Vec2 world, Color color, Vec2 uv) {
  vertices_.push_back({world + look_.jitter, color * look_.multiply, uv});
  return static_cast<int>(vertices_.size()) - 1;
}

void WorldBatch::AddTriangle(int a, int b, int c) {
  int n = static_cast<int>(vertices_.size());
  // A triangle with a bad index is dropped here, because the clipping code indexes vertices_
  // without checking.
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
  indices_.insert(indices_.end(), {a, b, c});
}

void WorldBatch::AddQuad(int a, int b, int c, int d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void WorldBatch::SetViewClip(const Bounds& view) { view_ = view; }

namespace {
// The view's corners in the texel space of a textured triangle (u × width, v × height), or false when
// the triangle has no area.
bool ViewInTexels(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, Vec2 texSize, const Bounds& view, Vec2& lo,
                  Vec2& hi) {
  // Solves p = a + s * e1 + t * e2 and applies s and t to the texel edges. For a = (0,0), b =
  // (4,0), c = (0,2), det is 8 and p = (2,1) gives s = t = 0.5, the middle of the edge b-c in
  // texels too.
  Vec2 e1 = b.position - a.position, e2 = c.position - a.position;
  float det = e1.x * e2.y - e1.y * e2.x;
  if (std::abs(det) < 1e-12f) return false;
  Vec2 t0 = Vec2::Scale(a.uv, texSize), t1 = Vec2::Scale(b.uv, texSize) - t0, t2 = Vec2::Scale(c.uv, texSize) - t0;
  auto toTexel = [&](Vec2 p) {
    Vec2 d = p - a.position;
    float s = (d.x * e2.y - d.y * e2.x) / det, t = (e1.x * d.y - e1.y * d.x) / det;
    return t0 + t1 * s + t2 * t;
  };
  Vec2 vlo = view.min(), vhi = view.max();
  // Under rotation the view maps to a slanted shape in texel space, so all four corners go into
  // the box.
  lo = hi = toTexel(vlo);
  for (Vec2 p : {Vec2{vhi.x, vlo.y}, vhi, Vec2{vlo.x, vhi.y}}) {
    Vec2 q = toTexel(p);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  return true;
}
}  // namespace

void WorldBatch::ClipToView() {
  const Vec2 texSize{float(texture_->width()), float(texture_->height())};
  std::vector<Vertex2D> clipped;
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const Vertex2D* tri[3] = {&vertices_[indices_[i]], &vertices_[indices_[i + 1]], &vertices_[indices_[i + 2]]};
    Vec2 lo, hi;
    bool outside =
        !view_.Contains(tri[0]->position) || !view_.Contains(tri[1]->position) || !view_.Contains(tri[2]->position);
    // Triangles wholly in view stay as they are, and so do those without area, for which no texel
    // mapping exists.
    if (!outside || !ViewInTexels(*tri[0], *tri[1], *tri[2], texSize, view_, lo, hi)) {
      for (const Vertex2D* v : tri) clipped.push_back(*v);
      continue;
    }
    // Cut in texel space, along whole texels: swap position and texel coordinates, clip, swap back.
    MaskShape box{{{std::floor(lo.x), std::floor(lo.y)},
                   {std::ceil(hi.x), std::floor(lo.y)},
                   {std::ceil(hi.x), std::ceil(hi.y)},
                   {std::floor(lo.x), std::ceil(hi.y)}}};
    // With the roles swapped, ClipTriangle interpolates world positions the way it does uvs, so
    // each cut on a texel line gets its matching place in the world.
    Vertex2D swapped[3];
    for (int k = 0; k < 3; ++k) swapped[k] = {Vec2::Scale(tri[k]->uv, texSize), tri[k]->color, tri[k]->position};
    for (Vertex2D v : internal::ClipTriangle(swapped[0], swapped[1], swapped[2], {box}, true))
      clipped.push_back({v.uv, v.color, {v.position.x / texSize.x, v.position.y / texSize.y}});
  }
  vertices_ = std::move(clipped);
  indices_.resize(vertices_.size());
  for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
  // Texels much larger than the view would still leave far-reaching triangles: cut those at a margin
  // around the view, where a rounded texture coordinate shifts a texel that barely shows.
  const Bounds margin{view_.center, view_.extents * 1.25f};
  // One vertex outside the margin is enough to clip the whole group. The break is required: Clip
  // replaces vertices_, which this loop is walking. A view extent of 8 gives a margin of 10.
  for (const Vertex2D& v : vertices_)
    if (!margin.Contains(v.position)) {
      Vec2 lo = margin.min(), hi = margin.max();
      Clip({MaskShape{{lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}}}, true);
      break;
    }
}

void WorldBatch::Clip(const std::vector<MaskShape>& shapes, bool inside) {
  // Collected apart because the indices still point into vertices_. Afterwards no vertex is
  // shared: an uncut quad goes from 4 vertices to 6.
  std::vector<Vertex2D> clipped;
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    auto part = internal::ClipTriangle(vertices_[indices_[i]], vertices_[indices_[i + 1]], vertices_[indices_[i + 2]],
                                       shapes, inside);
    clipped.insert(clipped.end(), part.begin(), part.end());
  }
  vertices_ = std::move(clipped);
  indices_.resize(vertices_.size());
  for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
}

void WorldBatch::End() {
  if (indices_.empty()) return;
  // Without masks, an inside group shows nothing and an outside group is drawn whole.
  if (mask_ != SpriteMaskInteraction::None) {
    bool inside = mask_ == SpriteMaskInteraction::VisibleInsideMask;
    if (!masks || masks->empty()) {
      if (inside) return;  // nothing to be visible inside
    } else {
      Clip(*masks, inside);
    }
  }
  // The size checks also keep ClipToView from dividing by zero; a view with no positive x extent
  // turns this cut off.
  if (texture_ && texture_->width() > 0 && texture_->height() > 0 && view_.extents.x > 0) {
    for (const Vertex2D& v : vertices_)
      if (!view_.Contains(v.position)) {
        ClipToView();
        break;
      }
  }
  // Projection comes last, as the masks and the view are both in world units.
  internal::DrawCommand cmd;
  cmd.texture = texture_;
  cmd.blend = look_.blend;
  cmd.add = look_.add;
  cmd.vertices.reserve(vertices_.size());
  for (const Vertex2D& v : vertices_)
    cmd.vertices.push_back(internal::ToSdl(worldToPixels.MultiplyPoint(v.position), v.color, v.uv));
  cmd.indices = std::move(indices_);
  // A command that TakeStillDraw accepts is not executed here.
  if (!internal::TakeStillDraw(cmd)) internal::Execute(cmd);
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
