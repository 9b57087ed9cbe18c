/*
 * Brings the bomb in through the ceiling, marks its landing place and turns one hard contact into
 * the explosion. Start sets up the ignored collisions and the marker. OnCollisionEnter2D filters
 * contacts and passes the first hard one to Explode, which triggers every effect and then
 * schedules the bomb's removal.
 */
#include "weapons/atomic_bomb.h"

#include <cmath>

#include "foundation/audio/sfx_manager.h"
#include "foundation/audio/vibration_manager.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_render.h"
#include "weapons/explosion_effects.h"
#include "weapons/explosive_utils.h"
#include "weapons/map_container.h"
#include "weapons/special_effect_hooks.h"
#include "weapons/water_pool.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AtomicBomb);

// The bomb comes from above the scene: the highest of the map's boundary walls, its ceiling, lets it in.
void AtomicBomb::PassCeiling() {
  MapContainer* maps = MapContainer::Current();
  if (!maps) return;
  GameObject* ceiling = nullptr;
  // Walls at heights 0, 40 and -20 make the one at 40 the ceiling. Without a map or a wall, no
  // collision is ignored.
  for (const Ref<GameObject>& wall : maps->wallsBound)
    if (GameObject* w = wall.Get();
        w && (!ceiling || w->transform()->position().y > ceiling->transform()->position().y))
      ceiling = w;
  if (!ceiling) return;
  for (Collider2D* own : GetComponentsInChildren<Collider2D>(true))
    for (Collider2D* wall : ceiling->GetComponentsInChildren<Collider2D>(true)) Physics2D::IgnoreCollision(own, wall);
}

void AtomicBomb::Start() {
  PassCeiling();
  if (GameObject* marker = fallPositionSprite.Get()) {
    Vec3 at = transform()->position();
    marker->transform()->SetPosition({at.x, kMarkerHeight, at.z});
    marker->SetActive(true);
    // Detached so that it stays on the landing line while the bomb falls; Explode therefore has to
    // destroy it separately.
    marker->transform()->SetParent(nullptr, true);
  }
  SpecialEffectHooks::ClearPreview();
}

void AtomicBomb::OnCollisionEnter2D(const Collision2D& collision) {
  // A softer contact leaves exploded_ unset, so a harder one can still set the bomb off.
  if (exploded_ || collision.relativeVelocity.Magnitude() < kHardContactSpeed) return;
  exploded_ = true;
  Explode(collision);
}

void AtomicBomb::Explode(const Collision2D& collision) {
  // The absolute value lets a mirrored bomb work: x scale -2 gives s = 2, so the default radius 50
  // becomes 100 and the damage 200 becomes 400.
  float s = std::abs(transform()->localScale().x);
  Vec3 at = transform()->position();
  Vec2 flat{at.x, at.y};
  ExplosiveUtils::ExplodeAtPointAndIgnite(flat, radius * s, force * s, _damage * s);
  if (SFXManager* sfx = SFXManager::Current()) {
    sfx->CustomClip3D(explodeClip, flat, 0.5f);
    sfx->CustomClipDelay(radiationSound, flat, 1);
  }
  if (VibrationManager* haptics = VibrationManager::Current()) haptics->TriggerExplosive(s);
  SpawnBlastEffect(explosionEffect.Get(), at, 1, kEffectSeconds);
  SpecialEffectHooks::ShakeCamera();
  LeaveGroundMark(collision.collider.Get(), at);
  if (WaterPool* pool = WaterPool::Current()) pool->ClearAll();
  if (GameObject* marker = fallPositionSprite.Get()) engine::Destroy(marker);
  engine::Destroy(gameObject(), kBombSeconds);
}

void AtomicBomb::LeaveGroundMark(const Collider2D* ground, Vec3 at) const {
  const GameObject* mark = groundEffect.Get();
  if (!mark) return;
  // The nearest point of the struck collider puts the mark on the surface rather than at the
  // bomb's centre; without a collider the centre is used.
  Vec2 p = ground ? Physics2D::ClosestPoint({at.x, at.y}, ground) : Vec2{at.x, at.y};
  GameObject* copy = Instantiate(mark, Vec3{p.x, p.y, 0}, 0);
  copy->SetActive(true);
  // The fade lasts as long as the copy, and the link ties the tween to it.
  if (auto* look = copy->GetComponentInChildren<SpriteRenderer>(true))
    Tween::Fade(look, 0, kGroundMarkSeconds).SetLink(copy);
  engine::Destroy(copy, kGroundMarkSeconds);
}

}  // namespace game
