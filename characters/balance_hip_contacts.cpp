// BalanceHip: what touches the segment. Flames set it on fire, hard hits play the character's hit
// sound, lasers make it bleed or set wooden and metal surfaces alight, ultrasound makes it glitch.
#include "characters/balance_hip.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "foundation/audio/velocity_play_audio_player.h"
#include "platform/core/layers.h"
#include "platform/physics/collision2d.h"

namespace game {

bool BalanceHip::TouchFlame(const GameObject* other) {
  game::HipCollider* surface = hipCollider.Get();
  if (!other || !surface || other->tag != "Flame" || other->transform()->IsChildOf(transform())) return false;
  bool bone = other->layer == LayerMask::NameToLayer("Bone");
  surface->Ignite(bone);
  return bone;
}

void BalanceHip::OnCollisionEnter2D(const Collision2D& collision) {
  if (isDismembered || TouchFlame(collision.gameObject())) return;
  game::Player* p = player.Get();
  if (!p || !p->isAlive || p->health <= 1 || !p->velocityPlayAudioPlayer) return;
  float speed = collision.relativeVelocity.Magnitude();
  if (speed > 40) p->velocityPlayAudioPlayer->Hit(speed);
}

void BalanceHip::OnTriggerEnter2D(Collider2D* other) {
  if (!other || TouchFlame(other->gameObject())) return;
  game::HipCollider* surface = hipCollider.Get();
  if (!surface) return;
  const GameObject* own = surface->_colliders ? surface->_colliders->gameObject() : nullptr;
  if (other->gameObject()->tag == "Laser" && own && (own->tag == "Wood" || own->tag == "Metal"))
    surface->Ignite(false);
  if (other->gameObject()->tag == "UltraSound") surface->Glitch();
}

void BalanceHip::OnTriggerExit2D(Collider2D* other) {
  if (other && other->gameObject()->tag == "UltraSound")
    if (game::HipCollider* surface = hipCollider.Get()) surface->StopGlitch();
}

}  // namespace game
