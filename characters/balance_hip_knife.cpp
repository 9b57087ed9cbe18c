// BalanceHip: knife and syringe hits.
#include <cmath>

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "foundation/audio/velocity_play_audio_player.h"
#include "foundation/damage/damage_type.h"
#include "foundation/stabbing/physical_item.h"
#include "platform/core/transform.h"
#include "weapons/knife.h"

namespace game {

namespace {
// Segments at or above this softness ignore the message in OnHitWithKnife; a harder one takes a
// tenth, so knife damage 50 becomes 5.
constexpr float kHardSegment = 0.01f;
constexpr float kStrikeShare = 0.1f;

// A mirrored character has a negative x scale, which without abs would turn damage into healing or
// a negative hit strength.
float HorizontalSize(const Component* c) { return std::abs(c->transform()->localScale().x); }
}  // namespace

void BalanceHip::OnHitWithKnife(const KnifeShot& shot) {
  auto* item = GetComponent<PhysicalItem>();
  Knife* knife = shot.knife.Get();
  if (!item || item->Softness >= kHardSegment || !knife) return;
  TakeDamage(knife, shot.hitPoint, static_cast<float>(knife->damage) * kStrikeShare);
}

void BalanceHip::TakeDamage(Knife* knife, Vec2 hitPoint, float damage) {
  if (isDismembered || !knife || knife->isUsed) return;
  game::Player* p = player.Get();
  // The effects are tried in order and the first one set wins. Each returns even without a
  // character, so such a knife causes neither blood nor damage.
  if (knife->regeneratelEffect) {
    if (p) p->Regenerate();
    return;
  }
  if (knife->dieEffect) {
    if (p) p->Die();
    return;
  }
  if (knife->immortalEffect) {
    if (p && !p->isDismembered) {
      p->isImmortal = true;
      p->health = 100;
    }
    return;
  }
  if (knife->addHealthEffect) {
    if (p) p->AddHealh();
    return;
  }
  Vec3 at = knife->transform()->position();
  // Sized by the knife's full damage, not the damage argument, so a reduced hit on a hard segment
  // bleeds as much.
  Splash(hitPoint, (Vec2{at.x, at.y} - hitPoint).Normalized(),
         Mathf::Clamp(static_cast<float>(knife->damage) / 20, 2.f, 11.f));
  if (!p) return;
  if (p->isAlive && p->health > 1 && p->velocityPlayAudioPlayer)
    p->velocityPlayAudioPlayer->Hit(HorizontalSize(p) * damage + 50);
  // A held knife hits as hard as its holder is large; a held knife without a holder deals nothing.
  const Component* sized = knife->inHand ? static_cast<const Component*>(knife->Player.Get()) : knife;
  if (!sized) return;
  // A holder with x scale -0.5 turns damage 40 into 20.
  p->TakeDamage(damage * HorizontalSize(sized), game::Player::ResistanceType::None, DamageType::Bullet);
}

}  // namespace game
