// MeshRenderer: draws its object's MeshFilter mesh, textured by the material's mainTexture when set.
#pragma once
#include "platform/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  Bounds bounds() const override;
  void Draw(WorldBatch& batch) override;
};

}  // namespace engine
