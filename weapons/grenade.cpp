/*
 * Sets off the grenade's blast and its feedback, then leaves the tutorial report and the object's
 * removal to a routine. The sprite is hidden at once, while the object itself stays until the
 * routine has finished its wait.
 */
#include "weapons/grenade.h"

#include "foundation/tutorial/tutorial_progress.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/serial/type_registry.h"
#include "weapons/explosion_effects.h"
#include "weapons/explosive_utils.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Grenade);

void Grenade::ExplodeNow() {
  if (!BeginExplosion()) return;
  const float s = BlastScale();
  const Vec3 at = transform()->position();
  ExplosiveUtils::ExplodeAtPointAndTakeHealth(Vec2(at), Radius * s, Force * s, s * static_cast<float>(_damage));
  PlayExplosionFeedback();
  if (sprite) sprite->SetActive(false);
  LayBlastMarks(blackEffect.Get(), Vec2(at), Radius);
  SpawnBlastEffect(particleEffect.Get(), at, 1, 2);
  StartRoutine(Remove());
}

Routine Grenade::Remove() {
  auto inProgress = [] {
    TutorialProgress* step = TutorialProgress::Current();
    return step && step->IsTutorialInProgress() ? step : nullptr;
  };
  if (TutorialProgress* step = inProgress()) step->StopFollowing();
  // Real time passes even when game time is slowed or paused. The tutorial step is fetched afresh
  // afterwards, since it may have ended during the wait.
  co_await WaitForSecondsRealtime(1);
  if (TutorialProgress* step = inProgress()) {
    step->OnGrenadeExploded();
    step->StopFollowing();
  }
  engine::Destroy(gameObject(), 0.2f);
}

}  // namespace game
