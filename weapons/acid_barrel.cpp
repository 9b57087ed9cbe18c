/*
 * Turns bullet hits into leaks and, like hard impacts, into a single burst. BulletHit counts down,
 * adds a stream and starts Leak, one routine shared by all holes. Both ways to burst end in
 * ExplodeNow, where BeginExplosion decides whether it goes ahead.
 */
#include "weapons/acid_barrel.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collision2d.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "weapons/bullet.h"
#include "weapons/explosion_effects.h"
#include "weapons/explosive_utils.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AcidBarrel);

namespace {
constexpr float kStreamDepth = 10;
}

void AcidBarrel::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject();
  if (!other || other->GetComponent<Bullet>()) return;  // bullets act through "Shot"
  if (collision.relativeVelocity.Magnitude() >= kImpactSpeed) ExplodeNow();
}

void AcidBarrel::BulletHit(Vec3 hitPoint) {
  if (_exploded) return;
  _bulletHits -= 1;
  if (liquidEffect) {
    GameObject* stream =
        Instantiate(liquidEffect.Get(), Vec3(hitPoint.x, hitPoint.y, hitPoint.z + kStreamDepth), 0, transform());
    stream->SetActive(true);
    // Out of the barrel through the hole.
    Vec2 out = Vec2(hitPoint) - Vec2(transform()->position());
    // A hole straight above the centre gives out = (0, 1) and turns the stream to 90 degrees. A
    // hit exactly at the centre has no direction and keeps rotation 0.
    if (out.SqrMagnitude() > 0) stream->transform()->SetRotation(std::atan2(out.y, out.x) * Mathf::Rad2Deg);
    drops.emplace_back(stream);
  }
  // A later hit joins the running leak without extending it. Once liquiFilled is used up, a new
  // Leak only hides the streams.
  if (!Routines::IsRunning(leak_)) leak_ = StartRoutine(Leak());
  if (_bulletHits <= 0) ExplodeNow();
}

Routine AcidBarrel::Leak() {
  while (liquiFilled > 0) {
    liquiFilled -= Time::deltaTime;
    if (liquiFilled <= 0) break;
    co_await NextFrame();
  }
  for (const Ref<GameObject>& stream : drops)
    if (stream) stream->SetActive(false);
  leak_ = {};
}

void AcidBarrel::ExplodeNow() {
  if (!BeginExplosion()) return;
  const float s = BlastScale();
  const Vec3 at = transform()->position();
  if (GameObject* pieces = brokenParts.Get()) {
    // Detached first, because the pieces would otherwise be hidden and destroyed with the barrel.
    pieces->transform()->SetParent(nullptr, true);
    pieces->SetActive(true);
  }
  ExplosiveUtils::ExplodeAtPoint(Vec2(at), Radius * s, Force * s);
  PlayExplosionFeedback();
  gameObject()->SetActive(false);
  SpawnBlastEffect(particleEffect.Get(), at, s, 2);
  engine::Destroy(gameObject(), 2.5f);
}

}  // namespace game
