/*
 * Launches a bullet once and leaves its flight to the physics body, with Update only keeping the
 * tracer in step. Init clears what an earlier flight left and sets the ignored colliders before it
 * switches the object on, so one bullet can be thrown repeatedly.
 */
#include "weapons/traiectory_bullet.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TraiectoryBullet);

float TraiectoryBullet::CalculateThrowForce(const Transform* target) const {
  return std::sqrt((Vec2(transform()->position()) - Vec2(target->position())).Magnitude()) * gravity;
}

void TraiectoryBullet::Init(Transform* target, int direction, const std::vector<Ref<Collider2D>>* ignoreColliders) {
  EndFlightState();
  LookUpParts();
  IgnoreForFlight(ignoreColliders);
  if (SpriteRenderer* r = GetComponent<SpriteRenderer>(); r && !sprites.empty())
    r->sprite = sprites[static_cast<size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
  gameObject()->SetActive(true);
  Rigidbody2D* body = rigid.Get();
  if (!body) return;
  Vec2 p(transform()->position());
  if (!target) {
    // The push upward fades to nothing at height 7 and turns downward above it: from (5, 2) with
    // direction 1 it is (400, 100).
    body->AddForce({(p.x + 15) * static_cast<float>(direction) * 20, (7 - p.y) * 20});
    return;
  }
  Vec2 t(target->position());
  Vec2 toTarget = t - p;
  float span = toTarget.Magnitude();
  Vec2 u = span > 1e-5f ? toTarget / span : Vec2{};
  float force = CalculateThrowForce(target);
  float reach = (p + u * 2 - t).Magnitude();
  float time = force > 0 ? reach / force : 0;
  // A target on the bullet's own spot gives no flight time: the bullet is dropped, never sent at NaN.
  if (!(time > 0) || !std::isfinite(time)) {
    body->SetVelocity({0, 0});
    return;
  }
  // The first part has the size of force again. At distance 4 with gravity 13, force is 26, reach
  // 2 and time 1/13, giving 26 towards the target plus 52 along the bullet's own up axis.
  body->SetVelocity(u * (reach / time) + Vec2(transform()->up()) * (span / time));
}

void TraiectoryBullet::SetColor(Color color) {
  if (LineRenderer* line = Tracer()) line->startColor = color;
}

void TraiectoryBullet::Update() { FollowWithTracer(); }

}  // namespace game
