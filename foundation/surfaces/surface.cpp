/*
 * Answers a shot by playing a clip for this surface's tag at the object's position and passing the
 * hit point to the current SurfaceManager. Without a manager nothing happens; without a table or
 * SFXManager only the clip here is skipped.
 */
#include "foundation/surfaces/surface.h"

#include "foundation/audio/sfx_manager.h"
#include "foundation/surfaces/surface_manager.h"
#include "platform/core/log.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Surface);

void Surface::Shot(const game::Shot& shot) {
  Log::Debug("Shot");
  SurfaceManager* manager = SurfaceManager::Current();
  if (!manager) return;
  if (manager->Surfaces && SFXManager::Current()) {
    const auto& type = manager->Surfaces->GetHitEffect(Tag);
    Vec3 p = transform()->position();
    if (type.playAudioEffect) SFXManager::Current()->CustomClip3D(type.playAudioEffect->GetRandomClip(), {p.x, p.y}, 1);
  }
  manager->HandleImpactRotateToSource(gameObject(), {shot.point.x, shot.point.y, 0});
}

}  // namespace game
