// Keeps its own renderers drawn on the parent sprite's sorting layer, behind, level with or above it.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class SortingLayerChild : public Behaviour {
 public:
  enum class SortBehaviour { Behind = 0, Same = 1, Above = 2 };

  Ref<SpriteRenderer> spriteRenderer;
  Ref<LineRenderer> lineRenderer;
  Ref<ParticleSystemRenderer> particleSystem;
  Ref<SpriteRenderer> parentRenderer;
  SortBehaviour Behaviour = SortBehaviour::Same;
  int Offset = 1;

  bool OffsetIsApplicable() const { return Behaviour != SortBehaviour::Same; }

  void Awake() override;
  void OnTransformParentChanged() override;
  // Applies the parent's layer and order just before drawing.
  void LateUpdate() override;

  template <class V> void Visit(V& v) {
    v("spriteRenderer", spriteRenderer);
    v("Behaviour", Behaviour);
    v("Offset", Offset);
  }

 private:
  void FindParentRenderer();
};

}  // namespace game
