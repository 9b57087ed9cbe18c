// TutorialProgress: the interactive tutorial as the rest of the game reads it (the services' tutorial
// is one). Dragging scene objects, box selection, clearing with an advert and the placement advert
// wait while it is in progress; a grenade reports its step to it.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/ref.h"

namespace game {

class TutorialProgress : public Behaviour {
 public:
  virtual bool IsTutorialInProgress() const = 0;
  // The camera stops following the grenade.
  virtual void StopFollowing() = 0;
  // Marks the grenade step done and checks the task progress.
  virtual void OnGrenadeExploded() = 0;

  // The scene's tutorial once it woke, or nullptr: a lookup that does not search the scene, for the
  // many catalogue buttons that each need it.
  static TutorialProgress* Current() { return current_.Get(); }

  void Awake() override { current_ = this; }
  void OnDestroy() override {
    if (current_.Get() == this) current_.Reset();
  }

 private:
  static inline Ref<TutorialProgress> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
};

}  // namespace game
