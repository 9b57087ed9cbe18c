/*
 * Turns particle collisions into tinted, short-lived marks. Enabling the component looks up the
 * particle system on its own object, and FirstHitPoint reads collisions from it; the point found
 * there is what a derived class passes to MakeMark. Marks and secondary effects share the colour
 * from MarkColor.
 */
#include "foundation/hitmarks/particle_hit_marks.h"

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/templates.h"

namespace game {

Color ParticleHitMarks::MarkColor() const {
  return {bloodColor.r, bloodColor.g, bloodColor.b, (useAlpha ? 3.f : 30.f) / 255.f};
}

bool ParticleHitMarks::FirstHitPoint(GameObject* other, Vec2& point) {
  const ParticleSystem* system = spray.Get();
  // front() below needs at least one event, so a missing system, a missing object or a count of 0
  // returns false and leaves point unchanged.
  if (!system || !other || system->GetCollisionEvents(other, collisionEvents) == 0) return false;
  point = collisionEvents.front().intersection;
  return true;
}

GameObject* ParticleHitMarks::MakeMark(const GameObject* prefab, Vec2 point, float angle, float s, Transform* parent,
                                       float lifetime) {
  if (!prefab) return nullptr;
  GameObject* mark = Instantiate(prefab, Vec3{point.x, point.y, 0}, angle, parent);
  if (!mark) return nullptr;
  if (auto* sprite = mark->GetComponentInChildren<SpriteRenderer>(true)) sprite->color = MarkColor();
  mark->transform()->SetLocalScale({s, s, s});
  Destroy(mark, lifetime);
  return mark;
}

void ParticleHitMarks::ShowSecondary(GameObject* effect, float lifetime) {
  if (!effect) return;
  if (auto* ps = effect->GetComponentInChildren<ParticleSystem>(true)) ps->main.startColor = MinMaxColor(MarkColor());
  Destroy(effect, lifetime);
}

void ParticleHitMarks::OnEnable() { spray = GetComponent<ParticleSystem>(); }

void ParticleHitMarks::OnDisable() {
  if (ParticleSystem* system = spray.Get()) system->Clear();
}

}  // namespace game
