// Gives its renderer the material at start.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/renderer.h"

namespace game {

class AssignMaterial : public Behaviour {
 public:
  std::shared_ptr<Material> mat;
  const std::shared_ptr<Material>& Mat() const { return mat; }

  void Start() override;

  template <class V> void Visit(V& v) { v("mat", mat); }

 private:
  Ref<Renderer> render;
};

}  // namespace game
