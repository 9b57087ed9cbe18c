// MeshFilter: holds the mesh a MeshRenderer on the same object draws.
#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  // Shared with whoever else holds it; may be null.
  std::shared_ptr<Mesh> mesh;

  template <class V> void Visit(V& v) { v("mesh", mesh); }
};

}  // namespace engine
