// BalanceHip: what touches the segment. Flames and flame particles set it on fire, hard hits play the
// character's hit sound, lasers make it bleed or set wooden and metal surfaces alight, ultrasound makes
// it glitch.
#include "characters/balance_hip.h"
#include "characters/blood_bleed_tint.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "foundation/audio/velocity_play_audio_player.h"
#include "foundation/pools/spawn_blood.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics/collision2d.h"

namespace game {

namespace {
// Sets only the size of the bleeding effect, no health is taken. With a divisor of 100 it gives
// 0.2, raised to 2; only divisors below 10 give more than that minimum.
constexpr float kLaserDamage = 20;
constexpr float kLaserBleedSeconds = 6;
}  // namespace

bool BalanceHip::TouchFlame(const GameObject* other) {
  // The game:: prefix is needed, as the bare name finds the HipCollider() method in here. Flames
  // parented under this segment are ignored below, so its own fire does not ignite it again.
  game::HipCollider* surface = hipCollider.Get();
  if (!other || !surface || other->tag != "Flame" || other->transform()->IsChildOf(transform())) return false;
  bool bone = other->layer == LayerMask::NameToLayer("Bone");
  surface->Ignite(bone);
  return bone;
}

void BalanceHip::OnCollisionEnter2D(const Collision2D& collision) {
  // A flame off the "Bone" layer ignites the surface but returns false, so its impact can still
  // play the hit sound.
  if (isDismembered || TouchFlame(collision.gameObject())) return;
  game::Player* p = player.Get();
  if (!p || !p->isAlive || p->health <= 1 || !p->velocityPlayAudioPlayer) return;
  float speed = collision.relativeVelocity.Magnitude();
  if (speed > 40) p->velocityPlayAudioPlayer->Hit(speed);
}

void BalanceHip::OnTriggerEnter2D(Collider2D* other) {
  if (!other || TouchFlame(other->gameObject())) return;
  GameObject* source = other->gameObject();
  // Comes before the surface check because a segment without a HipCollider can bleed too.
  if (source->tag == "Laser") LaserBleed(source);
  game::HipCollider* surface = hipCollider.Get();
  if (!surface) return;
  const GameObject* own = surface->_colliders ? surface->_colliders->gameObject() : nullptr;
  if (other->gameObject()->tag == "Laser" && own && (own->tag == "Wood" || own->tag == "Metal")) surface->Ignite(false);
  if (other->gameObject()->tag == "UltraSound") surface->Glitch();
}

// Passes false to Ignite whatever the layer of the particles, unlike TouchFlame.
void BalanceHip::OnParticleCollision(GameObject* other) {
  if (!other) return;
  Log::Debug(other->name);
  game::HipCollider* surface = hipCollider.Get();
  if (surface && other->tag == "Flame" && !other->transform()->IsChildOf(transform())) surface->Ignite(false);
}

void BalanceHip::LaserBleed(GameObject* laser) {
  if (!bloodBleed || isBleeding || laser->transform()->IsChildOf(transform())) return;
  // Set before the request, which may bring no effect; the segment still counts as bleeding for
  // the full 6 s, and further lasers are ignored meanwhile.
  isBleeding = true;
  game::HipCollider* surface = hipCollider.Get();
  Collider2D* skin = surface ? surface->_colliders.Get() : nullptr;
  Vec3 from = laser->transform()->position();
  // The effect sits on the skin at the point nearest the laser, or at the laser's own position
  // when there is no collider.
  Vec2 at = skin ? skin->ClosestPoint({from.x, from.y}) : Vec2{from.x, from.y};
  GameObject* bleed = SpawnBlood::InstantiateBlood(bloodBleed.Get(), {at.x, at.y, 0}, 0, nullptr, instantiatedBleed);
  if (bleed) {
    float s = Mathf::Clamp(kLaserDamage / BulletDamageDivisor(), 2.f, 11.f);
    bleed->transform()->SetLocalScale({2, s, s});
    TintBloodBleed(bleed, bloodColor);
    Destroy(bleed, kLaserBleedSeconds);
  }
  StopBleedingIn(kLaserBleedSeconds);
}

void BalanceHip::OnTriggerExit2D(Collider2D* other) {
  if (other && other->gameObject()->tag == "UltraSound")
    if (game::HipCollider* surface = hipCollider.Get()) surface->StopGlitch();
}

}  // namespace game
