// PikableItem: makes an item holdable by a character's hand. GunsPikable hangs on the hand's hinge at
// its own anchors; PikableItemTwoHanded also takes the other hand's hinge.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/holding/grip_messages.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/message.h"
#include "platform/physics/fixed_joint2d.h"

namespace game {

class Grabbing;

class PikableItem : public Behaviour {
  ENGINE_MESSAGES(PikableItem, Behaviour, MessageHandler(kGrippedMessage, &PikableItem::OnGripped),
                  MessageHandler(kDroppedMessage, &PikableItem::OnDrop))

 public:
  // Force along the hand's right axis that pushes a dropped explosive away.
  static constexpr float kExplosiveDropPush = 50;

  bool InArm = false;
  // The joint a plain item hangs on the hand by (not used by guns).
  Ref<FixedJoint2D> FixedJoint;
  // Local Euler angles, degrees, the hand gives the item.
  Vec3 Rotation;

  // Taken in hand: sorting, holder, and a gun's own auto-aim ends.
  void OnGripped(Grabbing* hand);
  // Let go: back under the hand's parent, holder cleared, an explosive pushed, a knife's damage back.
  void OnDrop(Grabbing* hand);

  template <class V> void Visit(V& v) {
    v("InArm", InArm);
    v("FixedJoint", FixedJoint);
    v("Rotation", Rotation);
  }
};

class GunsPikable : public PikableItem {
 public:
  // Anchor on the item and anchor on the hand of the hand's hinge (x and y count).
  Vec3 RightHandHoldConnectedAnchor;
  Vec3 RightHandAnchor;

  template <class V> void Visit(V& v) {
    PikableItem::Visit(v);
    v("RightHandHoldConnectedAnchor", RightHandHoldConnectedAnchor);
    v("RightHandAnchor", RightHandAnchor);
  }
};

class PikableItemTwoHanded : public GunsPikable {
 public:
  // Anchor on the item and anchor on the left hand of the left hand's hinge.
  Vec3 SecondJointHoldPosition;
  Vec3 SecondJointAnchoredPosition;

  template <class V> void Visit(V& v) {
    GunsPikable::Visit(v);
    v("SecondJointHoldPosition", SecondJointHoldPosition);
    v("SecondJointAnchoredPosition", SecondJointAnchoredPosition);
  }
};

}  // namespace game
