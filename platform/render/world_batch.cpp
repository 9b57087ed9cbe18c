#include "platform/render/world_batch.h"

#include "platform/render/internal/draw_command.h"
#include "platform/render/internal/polygon_clip.h"

namespace engine {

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
  if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) return;
  indices_.insert(indices_.end(), {a, b, c});
}

void WorldBatch::AddQuad(int a, int b, int c, int d) {
  AddTriangle(a, b, c);
  AddTriangle(a, c, d);
}

void WorldBatch::End() {
  if (indices_.empty()) return;
  if (mask_ != SpriteMaskInteraction::None) {
    bool inside = mask_ == SpriteMaskInteraction::VisibleInsideMask;
    if (!masks || masks->empty()) {
      if (inside) return;  // nothing to be visible inside
    } else {
      std::vector<Vertex2D> clipped;
      for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        auto part = internal::ClipTriangle(vertices_[indices_[i]], vertices_[indices_[i + 1]],
                                           vertices_[indices_[i + 2]], *masks, inside);
        clipped.insert(clipped.end(), part.begin(), part.end());
      }
      vertices_ = std::move(clipped);
      indices_.resize(vertices_.size());
      for (size_t i = 0; i < indices_.size(); ++i) indices_[i] = static_cast<int>(i);
    }
  }
  internal::DrawCommand cmd;
  cmd.texture = texture_;
  cmd.blend = look_.blend;
  cmd.add = look_.add;
  cmd.vertices.reserve(vertices_.size());
  for (const Vertex2D& v : vertices_)
    cmd.vertices.push_back(internal::ToSdl(worldToPixels.MultiplyPoint(v.position), v.color, v.uv));
  cmd.indices = std::move(indices_);
  internal::Execute(cmd);
  vertices_.clear();
  indices_.clear();
}

}  // namespace engine
