// GrenadeTutorialStep: the tutorial as a grenade reaches it. The scene's interactive tutorial
// registers itself; without one (or once it is gone) Current is nullptr and grenades skip the step.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class GrenadeTutorialStep {
 public:
  virtual bool IsTutorialInProgress() const = 0;
  // The camera stops following the grenade.
  virtual void StopFollowing() = 0;
  // Marks the grenade step done and checks the task progress.
  virtual void OnGrenadeExploded() = 0;

  static GrenadeTutorialStep* Current() { return owner_ ? step_ : nullptr; }
  // The step lives as long as its owner.
  static void Register(Behaviour* owner, GrenadeTutorialStep* step) {
    owner_ = owner;
    step_ = step;
  }

 protected:
  ~GrenadeTutorialStep() = default;

 private:
  static inline Ref<Behaviour> owner_;
  static inline GrenadeTutorialStep* step_ = nullptr;
};

}  // namespace game
