/*
 * Runs an explosive from trigger to blast. Fire and the chain reaction start one delayed routine,
 * while shots and flame triggers go straight to ExplodeNow. Every path ends there, and
 * BeginExplosion lets just the first one through.
 */
#include "weapons/explosive.h"

#include <cmath>

#include "foundation/audio/sfx_manager.h"
#include "foundation/audio/vibration_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"
#include "weapons/explosive_utils.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Explosive);

namespace {
int explosionsSoFar = 0;
const bool kCountClearedOnReset = (engine::Engine::OnReset().Add([] { explosionsSoFar = 0; }), true);
}  // namespace

int Explosive::ExplosionsSoFar() { return explosionsSoFar; }

void Explosive::Fire() {
  // Checked here as well as in ExplodeWithDelay, so a second Fire does not replay the fuse sound.
  if (_exploded || IsFuseLit()) return;
  if (SFXManager* sfx = SFXManager::Current(); sfx && activeClip)
    sfx->CustomClipDelay(activeClip, Vec2(transform()->position()), 1);
  ExplodeWithDelay(Delay);
}

void Explosive::ExplodeWithDelay(float delay) {
  if (_exploded || IsFuseLit()) return;
  c = StartRoutine(Explode(delay));
}

void Explosive::BulletHit(Vec3) { ExplodeNow(); }

// A mirrored object at x scale -2 gives 2, which turns the default Radius 10 and Force 1000 into
// 20 and 2000.
float Explosive::BlastScale() const { return std::abs(transform()->localScale().x); }

bool Explosive::BeginExplosion() {
  if (_exploded) return false;
  _exploded = true;
  ++explosionsSoFar;
  return true;
}

void Explosive::PlayExplosionFeedback() const {
  if (SFXManager* sfx = SFXManager::Current(); sfx && explodeClip)
    sfx->CustomClipDelay(explodeClip, Vec2(transform()->position()), 1);
  if (VibrationManager* haptics = VibrationManager::Current()) haptics->TriggerExplosive(BlastScale());
}

void Explosive::ExplodeNow() {
  // The flag is set before the push, so a trigger that comes back during the blast stops here. A
  // fuse still running when a bullet hits ends the same way.
  if (!BeginExplosion()) return;
  const float s = BlastScale();
  PlayExplosionFeedback();
  ExplosiveUtils::ExplodeAtPoint(Vec2(transform()->position()), Radius * s, Force * s);
  gameObject()->SetActive(false);
  engine::Destroy(gameObject(), 2.5f);
}

void Explosive::OnParticleCollision(GameObject* other) {
  if (other && other->CompareTag("Flame")) Fire();
}

void Explosive::OnTriggerEnter2D(Collider2D* other) {
  if (other && other->isTrigger() && other->gameObject()->CompareTag("Flame")) ExplodeNow();
}

Routine Explosive::Explode(float delay) {
  if (_exploded) co_return;
  co_await WaitForSeconds(delay);
  // Cleared before the blast, so nothing called from ExplodeNow finds this routine in the handle.
  c = {};
  ExplodeNow();
}

}  // namespace game
