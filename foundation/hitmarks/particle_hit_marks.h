// Shared part of the components that leave marks where their particles hit: the mark colour, the hit
// point of a particle collision, and the tinted, scaled mark copy.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace game {

class ParticleHitMarks : public Behaviour {
 public:
  // Red, green and blue of the marks; the alpha comes from useAlpha.
  Color bloodColor = Color::white();
  bool useAlpha = true;

  // bloodColor's red, green and blue with alpha 3/255 (useAlpha) or 30/255.
  Color MarkColor() const;

  template <class V> void Visit(V& v) {
    v("bloodColor", bloodColor);
    v("useAlpha", useAlpha);
  }

 protected:
  // A copy of the template at the point, turned by angle and scaled by s, tinted with the mark colour,
  // destroyed after lifetime seconds.
  GameObject* MakeMark(const GameObject* prefab, Vec2 point, float angle, float s, Transform* parent, float lifetime);
  // Tints the start colour of a secondary effect's particles and destroys it after lifetime seconds.
  void ShowSecondary(GameObject* effect, float lifetime);
  // The first hit point of the spray's particles on other; false when there is none.
  bool FirstHitPoint(GameObject* other, Vec2& point);

  // Takes the particle system of the object.
  void OnEnable() override;
  // Clears the spray's live particles.
  void OnDisable() override;

  std::vector<ParticleCollisionEvent> collisionEvents;
  // The particle system whose hits leave the marks.
  Ref<ParticleSystem> spray;
};

}  // namespace game
