/*
 * Fires a spread of pellets from a pool that the gun creates in Start and clears and destroys in
 * OnDestroy. Fire first pushes the gun's body, then requests one pellet per offset, places it at
 * the muzzle, tells it which pool owns it and launches it, and last restarts the muzzle particles.
 * Before Start, or without a bullet prefab, there is no pool, and a shot gives only recoil and
 * particles.
 */
#include "weapons/shotgun.h"

#include <algorithm>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/render/sprite.h"
#include "platform/serial/type_registry.h"
#include "weapons/bullet.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Shotgun);

void Shotgun::Start() {
  GunshotWeapon::Start();
  if (!bulletPrefab) return;
  auto* holder = new GameObject(gameObject()->name + " pellets");
  ObjectPoolBehaviour* pool = holder->AddComponent<ObjectPoolBehaviour>();
  pool->Prefab = bulletPrefab;
  pool->MaxPoolSize = kMaxPellets;
  pellets_ = Ref<ObjectPoolBehaviour>(pool);
}

void Shotgun::OnDestroy() {
  GunshotWeapon::OnDestroy();
  if (ObjectPoolBehaviour* pool = pellets_.Get()) {
    pool->Clear();
    Destroy(pool->gameObject());
  }
}

void Shotgun::Fire() {
  Transform* muzzle = bulletPosition.Get();
  if (!muzzle) return;
  Vec2 at(muzzle->position());
  // The push follows the muzzle's right axis when the weapon's end lies at a greater x than the
  // muzzle, and the opposite way otherwise, also when no end is set.
  Vec2 recoil = weaponEndPosition && weaponEndPosition->position().x > at.x ? muzzle->right() : -muzzle->right();
  if (Rigidbody2D* body = Body()) body->AddForceAtPosition(recoil * RecoilForce, at);

  ObjectPoolBehaviour* pool = pellets_.Get();
  Collider2D* own = GetComponentInChildren<Collider2D>(true);
  Vec2 along = -ShotVector();
  const int count = std::min(bulletCount, static_cast<int>(bulletsOffset.size()));  // a short table fires its entries
  for (int i = 0; pool && i < count; ++i) {
    GameObject* pellet = pool->Request(at);
    Bullet* bullet = pellet ? pellet->GetComponent<Bullet>() : nullptr;
    // Pellets already launched by this shot keep flying; only the rest of the spread is lost.
    if (!bullet) break;  // the pool is exhausted
    float offset = bulletsOffset[static_cast<size_t>(i)];
    pellet->transform()->SetPositionAndRotation({at.x, at.y, 0}, muzzle->rotation() + offset);
    bullet->ownerPool = Ref<ObjectPoolBehaviour>(pool);
    std::vector<Ref<Collider2D>> ignore;
    if (own) ignore.emplace_back(own);
    // The offset that turned the pellet also turns its flight, so an entry of 10 tilts both by ten
    // degrees.
    bullet->Init(Rotate(along, offset), BulletSpeed, BulletDistance, gameObject(), &ignore, static_cast<float>(Damage));
  }
  if (ParticleSystem* p = shootParticle.Get()) {
    if (p->isPlaying()) p->Stop();
    p->Play();
  }
}

}  // namespace game
