/*
 * Keeps a liquid drop's pool membership in step with its enabled state and runs its flame. Awake
 * rolls the flame once, before the first OnEnable reads flameDelay_, and each later activation
 * reuses that delay.
 */
#include "weapons/lava.h"

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"
#include "weapons/water_pool.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Lava);

void Lava::Awake() {
  // The upper bound of the integer range is excluded, so the roll is 1 or 2. The delay below is
  // likewise 2 to 4 seconds and the particle lifetime 4 to 9.
  if (isWater || Random::Range(1, 3) != 2) return;
  ParticleSystem* fire = flame.Get();
  if (!fire) return;
  flameDelay_ = static_cast<float>(Random::Range(2, 5));
  fire->main.startLifetime = static_cast<float>(Random::Range(4, 10));
  // StartFlame activates the flame's object before its delay has passed, so playing on activation
  // would light it too early.
  fire->main.playOnAwake = false;
}

void Lava::EnableStartProprierties() {
  if (Rigidbody2D* body = rb.Get()) body->SetGravityScale(kGravityScale);
  if (Collider2D* c = col.Get()) c->SetEnabled(true);
}

void Lava::OnEnable() {
  if (WaterPool* pool = WaterPool::Current())
    isWater ? pool->AddWaterToActive(gameObject()) : pool->AddLavaToActive(gameObject());
  if (flameDelay_ > 0) StartRoutine(StartFlame());
}

// A flame put out by water burns again when the drop is poured anew.
Routine Lava::StartFlame() {
  ParticleSystem* fire = flame.Get();
  if (!fire) co_return;
  fire->gameObject()->SetActive(true);
  co_await WaitForSeconds(flameDelay_);
  // The flame is looked up again because it may have been destroyed during the wait.
  if ((fire = flame.Get())) fire->Play();
}

void Lava::OnDisable() {
  if (WaterPool* pool = WaterPool::Current())
    isWater ? pool->ReturnWaterToPool(gameObject()) : pool->ReturnLavaToPool(gameObject());
  if (ParticleSystem* fire = flame.Get()) fire->Stop(true, true);
}

void Lava::OnTriggerEnter2D(Collider2D* other) {
  if (!isWater || !other || !other->CompareTag("Flame")) return;
  GameObject* fire = other->gameObject();
  if (WaterPool* pool = WaterPool::Current())
    if (GameObject* effect = pool->GetImpact()) {
      effect->transform()->SetPosition(fire->transform()->position());
      effect->SetActive(true);
    }
  fire->SetActive(false);
  // Disabling the drop runs OnDisable, which hands it back to the pool.
  gameObject()->SetActive(false);
}

}  // namespace game
