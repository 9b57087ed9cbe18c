#include "characters/player.h"

#include "characters/balance_hip.h"
#include "foundation/audio/velocity_play_audio_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Player);

void Player::Awake() {
  for (const Ref<BalanceHip>& hip : hips)
    if (hip && !hip->player) hip->player = this;
}

void Player::Start() {
  RecordDefaults();
  // Before the first physics step, so the foot sensors never take the own body for ground.
  IgnoreCollision();
  StartRoutine(StartUp());
}

void Player::Update() {
  KeepRootOnBody();
  if (commonCollider) commonCollider->SetEnabled(Time::timeScale <= 0);
  // Each attached segment's collider is on whenever the world runs, limp or balancing. Nothing else
  // switches them, so they are written only when that changes; a segment off the body keeps its own.
  bool running = Time::deltaTime > 0;
  if (collidersRunning_ == static_cast<int8_t>(running)) return;
  collidersRunning_ = static_cast<int8_t>(running);
  for (const Ref<BalanceHip>& ref : hips) {
    BalanceHip* hip = ref.Get();
    if (!hip || hip->isDismembered) continue;
    if (BoxCollider2D* collider = hip->_collider.Get()) collider->SetEnabled(running);
  }
}

// A segment's balance step reads its BalanceHip, then its body's slot, then the body: three loads that
// wait on one another. Asking for each level across a batch of segments before the next level lets the
// batch's loads overlap.
void Player::FixedUpdate() {
  constexpr size_t kBatch = 16;
  BalanceHip* batch[kBatch];
  for (size_t first = 0; first < hips.size(); first += kBatch) {
    size_t n = 0;
    for (size_t i = first; i < hips.size() && n < kBatch; ++i)
      if (BalanceHip* h = hips[i].Get()) {
        h->PrefetchBalance();
        batch[n++] = h;
      }
    for (size_t i = 0; i < n; ++i) batch[i]->rb.PrefetchSlot();
    for (size_t i = 0; i < n; ++i)
      if (Rigidbody2D* body = batch[i]->rb.Get()) body->PrefetchMove();
    for (size_t i = 0; i < n; ++i) batch[i]->BalanceFixedUpdate();
  }
}

}  // namespace game
