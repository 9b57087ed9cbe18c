// SelectableItem: an object's face towards the editing layer. Holds the selection highlight and the
// lock icon, the lock state, the per-object switches of the action bar and the scale limits, and the
// events through which the action bar reaches the object's own behaviour without knowing its kind.
#pragma once
#include <vector>

#include "characters/player.h"
#include "editing/event_bindings.h"
#include "foundation/game_namespace.h"
#include "foundation/selection/lockable_item.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {
class Rigidbody2D;
}

namespace game {

class SceneObjectsContainer;

class SelectableItem : public LockableItem {
 public:
  Ref<GameObject> selectedImage;
  Ref<GameObject> lockedImage;
  Event<> OnPressActive;
  Event<> OnPressPick;
  Event<> OnPressDrop;
  Event<> OnPressAutoAttack;
  // Both carry the main-part flag of Lock.
  Event<bool> OnPressLock;
  Event<> OnStartFlip;
  Event<> OnFlip;
  // Raised when the item is destroyed.
  Event<> OnDestroyed;
  Event<Player::Team> OnPressSetTeam;

  bool ChangeGravityEnabled = false;
  bool MotorHPEnabled = false;
  bool SetTeamEnabled = false;
  // Gravity slider value in percent of InitialGravity.
  float CurrentGravity = 100;
  float CurrentMotorHP = 0;
  float CurrentAutoAttackRange = 0;
  bool HasActiveButton = true;
  bool HaveActivateButton = true;
  // The body's gravity scale when the item started (2 without a body).
  float InitialGravity = 2;
  // Local scale limits of the scaling tools and the authored scale; all three follow the authored
  // scale s as 0.5 s, 4 s and s when a template leaves them out.
  Vec3 minScale;
  Vec3 maxScale;
  Vec3 defaultScale;
  Tweener tweener;
  // Press events bound in the template to actions of the object's behaviour, bound when it starts.
  std::vector<EventBinding> bindings;

  virtual bool AutoAttackEnabled() const { return autoAttackEnabled_; }
  virtual void SetAutoAttackEnabled(bool value) { autoAttackEnabled_ = value; }

  void Active() { OnPressActive.Invoke(); }
  void Pick() { OnPressPick.Invoke(); }
  void Drop() { OnPressDrop.Invoke(); }
  // Toggles AutoAttackEnabled, then raises OnPressAutoAttack.
  virtual void AutoAttack();
  // Raises OnPressSetTeam with the team.
  virtual void SetTeam(Player::Team team) { OnPressSetTeam.Invoke(team); }
  // Toggles the lock (only with a body, a character's segments count), freezing or freeing the body and
  // a character's segments.
  // isMainPart only travels with OnPressLockBegin and OnPressLock.
  void Lock(bool isMainPart) override;
  // Re-applies the lock state to the bodies without toggling; no event, icon untouched.
  void LockTestUpdate() override;
  // Freezes the body completely while the multi-selection drags it.
  virtual void OnDrag();
  // Frozen when locked, free otherwise.
  virtual void OnEndDrag();
  // Mirrors the object's x scale over 0.4 s of unscaled time; ignored while a flip runs.
  virtual void Flip();
  void ChangeGravity() { ChangeGravityEnabled = !ChangeGravityEnabled; }
  void MotorHp() { MotorHPEnabled = !MotorHPEnabled; }
  void ChangeTeam() { SetTeamEnabled = !SetTeamEnabled; }
  // Shows the lock icon on a locked item unless "ShowLockedIcons" is 0.
  void OnShowIconChanged();

  // Constraints of a frozen or a free body.
  static void SetFrozen(Rigidbody2D* body, bool frozen);

  template <class V> void Visit(V& v) {
    v("selectedImage", selectedImage);
    v("lockedImage", lockedImage);
    v("AutoAttackEnabled", autoAttackEnabled_);
    v("Locked", Locked);
    v("ChangeGravityEnabled", ChangeGravityEnabled);
    v("MotorHPEnabled", MotorHPEnabled);
    v("SetTeamEnabled", SetTeamEnabled);
    v("CurrentGravity", CurrentGravity);
    v("CurrentMotorHP", CurrentMotorHP);
    v("CurrentAutoAttackRange", CurrentAutoAttackRange);
    v("HasActiveButton", HasActiveButton);
    v("HaveActivateButton", HaveActivateButton);
    v("InitialGravity", InitialGravity);
    v("minScale", minScale);
    v("maxScale", maxScale);
    v("defaultScale", defaultScale);
    v("bindings", bindings);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 protected:
  // Applies the lock state to the body segments of a character on this object (freed ones wake).
  void ApplyToSegments(bool frozen) const;
  // The item's own body, or for a character any segment's body.
  bool HasLockableBody() const;

 private:
  bool autoAttackEnabled_ = false;
  // The registry whose icon-setting event this item joined.
  Ref<SceneObjectsContainer> registry_;
};

}  // namespace game
