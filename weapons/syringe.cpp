/*
 * Damages the character a syringe lodges in and drains the visible liquid over time. Lodged hands
 * on the damage for every segment that has a BalanceHip, while isUsed keeps later ones from
 * starting the drain again. The routine clears its own handle when it ends.
 */
#include "weapons/syringe.h"

#include <algorithm>

#include "characters/balance_hip.h"
#include "foundation/stabbing/physical_item.h"
#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Syringe);

void Syringe::Lodged(const Stabbing& stab) {
  PhysicalItem* victim = stab.victim.Get();
  Rigidbody2D* body = victim ? victim->rigidbody.Get() : nullptr;
  BalanceHip* hip = body ? body->GetComponent<BalanceHip>() : nullptr;
  if (!hip) return;
  hip->TakeDamage(this, stab.point, kInjectDamage);
  if (isUsed) return;
  if (!IsEmptying()) c = StartRoutine(StartEmptySyringe());
  isUsed = true;
}

Routine Syringe::StartEmptySyringe() {
  AudioSource* source = audioSource.Get();
  if (source && liquidSound) {
    source->clip = liquidSound;
    source->loop = false;
    source->Play();
  }
  for (;;) {
    // The liquid is fetched anew on each pass because it can be destroyed during the wait.
    GameObject* shown = liquid.Get();
    if (!shown) break;
    Vec3 scale = shown->transform()->localScale();
    if (scale.x <= 0) break;
    // From a scale of 1, twelve steps leave 0.04; the clamp makes the thirteenth 0 instead of a
    // negative scale, and the loop ends.
    shown->transform()->SetLocalScale({std::max(0.f, scale.x - kEmptyStep), scale.y, 0});
    co_await WaitForSeconds(kEmptyStepSeconds);
  }
  if ((source = audioSource.Get())) {
    source->Stop();
    if (!source->isPlaying() && syringeClip) source->PlayOneShot(syringeClip);
  }
  c = {};
}

}  // namespace game
