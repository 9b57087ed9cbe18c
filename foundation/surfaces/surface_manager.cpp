/*
 * Turns a hit on an object into a pooled effect and a sound. Each handler resolves the object's
 * surface tag to an impact type, shows the effect at the hit point, then plays a clip at the
 * object's own position. Effect and sound are independent: a missing template or pool does not
 * silence the clip.
 */
#include "foundation/surfaces/surface_manager.h"

#include <cmath>

#include "foundation/audio/sfx_manager.h"
#include "foundation/pools/pool_generator.h"
#include "foundation/surfaces/surface.h"
#include "platform/render/particle_system.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SurfaceManager);

Ref<SurfaceManager> SurfaceManager::current_;

SurfaceManager* SurfaceManager::Current() { return current_.Get(); }

void SurfaceManager::Awake() { current_ = this; }

std::string SurfaceManager::SurfaceTagOf(const GameObject* g) {
  // A Surface component wins even when its Tag is empty.
  if (auto* s = g->GetComponent<Surface>()) return s->Tag;
  return g->tag;
}

const Surfaces::ImpactType* SurfaceManager::TypeOf(const GameObject* g) const {
  if (!Surfaces || !g) return nullptr;
  // The pointer refers into the table, so it is valid only while the table stays loaded and
  // unchanged.
  return &Surfaces->GetHitEffect(SurfaceTagOf(g));
}

GameObject* SurfaceManager::ShowEffect(const game::Surfaces::ImpactType& type, Vec3 hitPoint) {
  PoolGenerator* pools = PoolGenerator::Instance();
  if (!type.SpawnObjectEffect || !type.SpawnObjectEffect->Prefab || !pools) return nullptr;
  return pools->RequestPrefab(type.SpawnObjectEffect->Prefab.Get(), {hitPoint.x, hitPoint.y});
}

namespace {
void PlayAt(const std::shared_ptr<AudioClip>& clip, const GameObject* at) {
  SFXManager* sfx = SFXManager::Current();
  if (!sfx || !clip) return;
  Vec3 p = at->transform()->position();
  sfx->CustomClip3D(clip, {p.x, p.y}, 1);
}
}  // namespace

void SurfaceManager::HandleImpact(GameObject* hitObject, Vec3 hitPoint) {
  const auto* type = TypeOf(hitObject);
  if (!type) return;
  ShowEffect(*type, hitPoint);
  if (type->playAudioEffect) PlayAt(type->playAudioEffect->GetRandomClip(), hitObject);
}

void SurfaceManager::HandleImpactRotateToSource(GameObject* hitObject, Vec3 hitPoint) {
  const auto* type = TypeOf(hitObject);
  if (!type) return;
  if (GameObject* effect = ShowEffect(*type, hitPoint)) {
    // The effect's +x axis points away from the object, out of the hit surface.
    Vec3 o = hitObject->transform()->position();
    Vec3 d = Vec3{hitPoint.x, hitPoint.y, 10} - o;
    float len = d.Magnitude();
    Vec2 dir = len > 1e-5f ? Vec2{d.x / len, d.y / len} : Vec2{};
    // Only x and y set the angle: an object at (0, 0) hit at (1, 1) turns the effect to 45
    // degrees. A zero direction has no angle, so the effect keeps its rotation.
    if (dir.SqrMagnitude() > 0) effect->transform()->SetRotation(std::atan2(dir.y, dir.x) * Mathf::Rad2Deg);
  }
  if (type->playAudioEffect) PlayAt(type->playAudioEffect->GetRandomClip(), hitObject);
}

void SurfaceManager::HandleImpactVelocity(GameObject* hitObject, Vec3 hitPoint, float velocity) {
  const auto* type = TypeOf(hitObject);
  if (!type) return;
  if (GameObject* effect = ShowEffect(*type, hitPoint))
    if (auto* ps = effect->GetComponentInChildren<ParticleSystem>(true))
      ps->main.startSize = {Mathf::Clamp01(velocity / 180)};
  // GetRandomClip is not virtual, so the cast is needed to reach the speed bands. A plain clip
  // list or a missing one fails the cast and plays nothing.
  if (auto* v = dynamic_cast<const PlayAudioEffectVelocity*>(type->playAudioEffect.get()))
    PlayAt(v->GetRandomClip(velocity), hitObject);
}

}  // namespace game
