/*
 * Turns damage into a single break-up of a block. TakeDamage lowers health and, at 0 or below,
 * calls Destroy(force) and then raises onDie, which Start has tied to the plain Destroy. Both
 * versions share the destroyed flag, so whichever runs first decides how the block goes and the
 * other returns at once.
 */
#include "vehicles/block_entity.h"

#include "foundation/audio/sfx_manager.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BlockEntity);

namespace {
constexpr float kZeroDistance = 0.00001f;
constexpr float kRemovalDelay = 0.1f;
}  // namespace

void BlockEntity::Start() {
  GameEntity::Start();
  onDie.Add(this, static_cast<void (BlockEntity::*)()>(&BlockEntity::Destroy));
  maxHealth = health;
}

void BlockEntity::TakeDamage(DamageType damageType, float damage) {
  health -= CalculateResistence(100.f - static_cast<float>(ResistenceTo(damageType)), damage);
  if (health <= 0) Destroy(damageType == DamageType::Explosion ? damage : 0);
  // Comes after Destroy(force): raised first, onDie would reach the plain Destroy and the debris
  // would get no push.
  if (health <= 0) onDie.Invoke();
}

Transform* BlockEntity::ReleaseDebris() {
  Transform* holder = destroyedObjects.Get();
  if (!holder) return nullptr;
  // Detached before the block is removed, or the pieces would go with it after 0.1 s instead of
  // lasting 7 s.
  holder->SetParent(nullptr, true);
  holder->gameObject()->SetActive(true);
  engine::Destroy(holder->gameObject(), kDebrisLifetime);
  return holder;
}

void BlockEntity::PlayBreakSound() {
  SFXManager* sfx = SFXManager::Current();
  if (!sfx || onBreakSounds.empty()) return;
  const auto& clip = onBreakSounds[Random::Range(0, static_cast<int>(onBreakSounds.size()))];
  if (clip) sfx->CustomClip3D(clip, Vec2(transform()->position()), 1);
}

void BlockEntity::Destroy(float force) {
  if (destroyed) return;
  destroyed = true;
  gameObject()->SetActive(false);
  const Vec2 centre(transform()->position());
  if (Transform* holder = destroyedObjects.Get()) holder->SetLocalPosition({});
  if (Transform* holder = ReleaseDebris()) {
    for (Rigidbody2D* piece : holder->gameObject()->GetComponentsInChildren<Rigidbody2D>()) {
      Vec2 out = Vec2(piece->transform()->position()) - centre;
      float d = out.Magnitude();
      out = d > kZeroDistance ? out / d : Vec2{};
      // out has length 1, so distance does not weaken the push: force 50 gives a piece 50 × 200 =
      // 10000, while one at the very centre gets none.
      piece->AddForceAtPosition(out * force * kDebrisPush, centre);
    }
  }
  PlayBreakSound();
  engine::Destroy(gameObject(), kRemovalDelay);
}

void BlockEntity::Destroy() {
  if (destroyed) return;
  destroyed = true;
  ReleaseDebris();
  PlayBreakSound();
  engine::Destroy(gameObject(), kRemovalDelay);
}

}  // namespace game
