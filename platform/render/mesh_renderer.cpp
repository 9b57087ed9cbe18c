/*
 * Finds the mesh through the MeshFilter on the same object, and submits it in world space with the
 * look of the active material. A missing filter or mesh draws nothing, and bounds then shrink to
 * the object's position.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/world_batch.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshFilter);
ENGINE_REGISTER_COMPONENT(MeshRenderer);

Bounds MeshRenderer::bounds() const {
  auto* f = GetComponent<MeshFilter>();
  Bounds out{transform()->position(), {}};
  if (!f || !f->mesh || f->mesh->vertices.empty()) return out;
  Bounds local = f->mesh->bounds();
  Affine2D m = transform()->localToWorldMatrix();
  Vec2 lo = local.min(), hi = local.max();
  // All four corners are transformed, because under rotation the images of lo and hi alone needn't
  // span the box.
  out = {m.MultiplyPoint(lo), {}};
  out.Encapsulate(m.MultiplyPoint({hi.x, lo.y}));
  out.Encapsulate(m.MultiplyPoint(hi));
  out.Encapsulate(m.MultiplyPoint({lo.x, hi.y}));
  return out;
}

void MeshRenderer::Draw(WorldBatch& batch) {
  auto* f = GetComponent<MeshFilter>();
  if (!f || !f->mesh) return;
  const Mesh& mesh = *f->mesh;
  const Material* mat = activeMaterial();
  batch.Begin(mat ? mat->mainTexture.get() : nullptr, MaterialLook::Of(mat, Time::time, uint32_t(GetInstanceID())),
              maskInteraction);
  Affine2D m = transform()->localToWorldMatrix();
  // An array whose length differs from vertices is ignored as a whole, so indexing by vertex stays
  // in range.
  const bool hasUv = mesh.uv.size() == mesh.vertices.size(), hasColor = mesh.colors.size() == mesh.vertices.size();
  for (size_t i = 0; i < mesh.vertices.size(); ++i)
    batch.AddVertex(m.MultiplyPoint(Vec2(mesh.vertices[i])), hasColor ? mesh.colors[i] : Color::white(),
                    hasUv ? mesh.uv[i] : Vec2{});
  // Vertices were added in mesh order, so indices pass through unchanged; one or two leftover
  // indices are dropped.
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
    batch.AddTriangle(mesh.triangles[i], mesh.triangles[i + 1], mesh.triangles[i + 2]);
  batch.End();
}

}  // namespace engine
