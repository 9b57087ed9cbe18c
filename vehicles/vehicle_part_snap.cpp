// The snap of a released vehicle part: the glide onto the best pair, the joint, the merged group, the
// second pair half a second later; joint rebuilds, joint breaks.
#include "foundation/audio/sfx_manager.h"
#include "foundation/audio/vibration_manager.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_transform.h"
#include "vehicles/block_entity.h"
#include "vehicles/build_mode.h"
#include "vehicles/vehicle_part.h"
#include "vehicles/vehicle_part_control.h"
#include "foundation/selection/lockable_item.h"
#include "weapons/gunshot_weapon.h"

namespace game {

namespace {
// The first collider found in the part or its children, or null; the collision rules below look at
// this one collider of a part only.
Collider2D* FirstCollider(const VehiclePart* p) { return p->gameObject()->GetComponentInChildren<Collider2D>(); }

// Turns on the joints that snapping added. Those that IsInitialJoint recognises are left as they
// are, enabled or not.
void EnableLinks(const VehiclePart* m) {
  for (Joint2D* j : m->GetComponents<Joint2D>())
    if (!VehiclePart::IsInitialJoint(j, m)) j->SetEnabled(true);
}

// Puts a body back into the simulation at rest, so that speed left from before the snap does not
// tear at the new joint.
void Settle(Rigidbody2D* body) {
  body->SetSimulated(true);
  body->SetVelocity({0, 0});
  body->SetAngularVelocity(0);
}
}  // namespace

// Adds a joint of type J to target and connects it to connectTo. The break force follows this
// part's own BlockEntity, and the joint is recorded in this part's jointsTest, even when target is
// another part. Returns null when there is no target or it takes no joint.
template <class J> J* VehiclePart::AddJointAfterConnected(GameObject* target, Rigidbody2D* connectTo) {
  J* joint = target ? target->AddComponent<J>() : nullptr;
  if (!joint) return nullptr;
  joint->SetConnectedBody(connectTo);
  joint->SetBreakForce(GetComponent<BlockEntity>() ? kBlockBreakForce : kPartBreakForce);
  jointsTest.emplace_back(joint);
  return joint;
}

// Stops the earlier wait first, so that two pending waits cannot both use the second pair.
void VehiclePart::RestartSecondSnap() {
  if (cEndDragDelay) StopRoutine(cEndDragDelay);
  cEndDragDelay = StartRoutine(EndDragAfterDelay());
}

// Either starts a glide toward the pair in pointInfoEndDrag or just settles the parent. It runs
// again from EndDragAfterDelay with the second pair, so it must cope with a part that is already
// joined.
void VehiclePart::EndDrag() {
  if (BuildMode::Current && !BuildMode::Current->BuildModeEnabled()) return;
  ClearGroups();
  ClearOther();
  // A drag this short joins nothing, and it returns before the second snap is scheduled.
  if (time < kMinDragTime) {
    HidePoints();
    HideLines();
    ChangeParent();
    return;
  }
  // Stays null unless a near enough pair is complete and no glide is running; a null target means
  // no joint.
  Rigidbody2D* target = nullptr;
  if (!isDrag_ && !otherObject.empty() && pointInfoEndDrag && pointInfoEndDrag->distance < distanceAlign &&
      pointInfoEndDrag->point && pointInfoEndDrag->pointInitial && !glide_) {
    // A snap point sits under a holder, which sits under its part, so the search for the body
    // starts two levels above the point.
    Transform* holder = pointInfoEndDrag->point->parent();
    Transform* owner = holder ? holder->parent() : nullptr;
    target = owner ? owner->GetComponentInParent<Rigidbody2D>(true) : nullptr;
  }
  auto* body = GetComponent<Rigidbody2D>();
  // A pair whose two points belong to the same body is not joined to itself.
  if (target && body && target != body) {
    Transform* initialParent = transform()->parent();
    auto* carrier = new GameObject("snap carrier");
    body->SetSimulated(false);
    // The carrier starts on the part's own point, so moving the carrier onto the other point makes
    // the two meet. With the part at (0, 0), its point at (1, 0) and the goal at (3, 2),
    // everything moves by (2, 2) and the part ends at (2, 2).
    carrier->transform()->SetPosition(pointInfoEndDrag->pointInitial->position());
    // Must be set before Connect, which adds to its frozen bodies and saved parents.
    glide_ = Glide{target, carrier, initialParent, {}, {body}, {}};
    transform()->SetParent(carrier->transform(), true);
    target->SetSimulated(false);
    glide_->frozen.emplace_back(target);
    Connect(target, carrier, initialParent);
    connectedInfo.push_back({pointInfoEndDrag->pointInitial, target->transform()});
    if (sprite) sprite->sortingOrder = ++layer;
    // The callback holds a Ref and checks it, so a part destroyed during the glide is not called.
    Ref<VehiclePart> self = this;
    glide_->tween = Tween::Move(carrier->transform(), pointInfoEndDrag->point->position(), kGlideSeconds)
                        .SetUpdate(true)
                        .OnComplete([self] {
                          if (VehiclePart* p = self.Get()) p->OnReachedPointInfoEndDrag();
                        });
  } else if (isDrag_ || otherObject.empty() || !pointInfoEndDrag) {
    ChangeParent();
  } else {
    // Too far, or nothing to join there.
    HidePoints();
    HideLines();
    ChangeParent();
  }
  RestartSecondSnap();
}

// Moves the second pair into first place and runs EndDrag on it. The pair is reset beforehand, so
// the wait that EndDrag starts again finds nothing and ends. The delay has to outlast the glide:
// EndDrag starts no second glide while glide_ is set, and the end of the first one still reads
// pointInfoEndDrag.
engine::Routine VehiclePart::EndDragAfterDelay() {
  if (!pointInfoEndDrag2) co_return;
  co_await engine::WaitForSecondsRealtime(kSecondSnapDelay);
  pointInfoEndDrag = pointInfoEndDrag2;
  pointInfoEndDrag2.reset();
  EndDrag();
}

// Takes both groups out of the simulation and hangs this part's group on the carrier. The target's
// members are only frozen, since that side stays in place. Needs glide_ to be set.
void VehiclePart::Connect(Rigidbody2D* rigid, GameObject* temp, Transform* initialParent) {
  DeterminePoints();
  if (auto* q = rigid->GetComponent<VehiclePart>()) {
    const std::vector<Ref<VehiclePart>> theirs = q->groupInfo.elements;
    for (const Ref<VehiclePart>& m : theirs)
      if (auto* b = m ? m->GetComponent<Rigidbody2D>() : nullptr) {
        b->SetSimulated(false);
        glide_->frozen.emplace_back(b);
      }
  }
  const std::vector<Ref<VehiclePart>> ours = groupInfo.elements;
  for (const Ref<VehiclePart>& m : ours) {
    if (!m || m.Get() == this) continue;
    // A member carried by this part in pause returns to where this part came from.
    Transform* parent = m->transform()->parent();
    if (parent && parent->IsChildOf(transform())) parent = initialParent;
    // Saved before the move, because afterwards the parent is the carrier.
    glide_->parents.emplace_back(m, parent);
    m->transform()->SetParent(temp->transform(), true);
    if (auto* b = m->GetComponent<Rigidbody2D>()) {
      b->SetSimulated(false);
      glide_->frozen.emplace_back(b);
    }
  }
}

// Undoes a glide that cannot finish; glide_ must be set. The record is moved out and cleared
// first, so a late OnReachedPointInfoEndDrag returns at its first check. Riders leave the carrier
// before it is destroyed, as they would go with it.
void VehiclePart::AbortGlide() {
  Glide glide = std::move(*glide_);
  glide_.reset();
  glide.tween.Kill();
  for (const Ref<Rigidbody2D>& b : glide.frozen)
    if (b) b->SetSimulated(true);
  for (auto& [m, parent] : glide.parents)
    if (m) m->transform()->SetParent(parent.Get(), true);
  if (GameObject* carrier = glide.carrier.Get()) {
    // Only a part still on the carrier is put back; one given another parent meanwhile keeps it.
    if (transform()->parent() == carrier->transform()) transform()->SetParent(glide.initialParent.Get(), true);
    Destroy(carrier);
  }
  HidePoints();
  HideLines();
}

// Finishes the snap in a fixed order: place the part, merge the groups, add the joint, wake the
// bodies, empty the carrier, then refresh what depends on the group.
void VehiclePart::OnReachedPointInfoEndDrag() {
  if (!glide_) return;
  Rigidbody2D* rigid = glide_->target.Get();
  VehiclePart* q = rigid ? rigid->GetComponent<VehiclePart>() : nullptr;
  GameObject* temp = glide_->carrier.Get();
  if (!q || !temp || !pointInfoEndDrag || !pointInfoEndDrag->point) {
    Log::Info("VehiclePart: the snap target is gone");
    AbortGlide();
    return;
  }
  if (VibrationManager* v = VibrationManager::Current()) v->DefaultVibration();
  if (SFXManager* sfx = SFXManager::Current()) sfx->GroupElement();
  // The tween aimed at where the point was when the glide began; this places the carrier where the
  // point is now, before the part leaves it.
  temp->transform()->SetPosition(pointInfoEndDrag->point->position());
  Transform* initialParent = glide_->initialParent.Get();
  transform()->SetParent(initialParent, true);
  HidePoints();
  HideLines();
  ConnectElements(this, q);
  auto* body = GetComponent<Rigidbody2D>();
  // A wheel is joined by a hinge so that it can turn, and the hinge sits on the wheel. If both are
  // wheels it sits on this one. Other pairs are fixed rigidly.
  if (isWheel) {
    if (auto* j = AddJointAfterConnected<HingeJoint2D>(gameObject(), rigid)) j->SetAutoConfigureConnectedAnchor(false);
  } else if (q->isWheel) {
    if (auto* j = AddJointAfterConnected<HingeJoint2D>(q->gameObject(), body))
      j->SetAutoConfigureConnectedAnchor(false);
  } else if (auto* j = AddJointAfterConnected<FixedJoint2D>(gameObject(), rigid)) {
    j->SetAutoConfigureConnectedAnchor(false);
  }
  // The other half of the record that EndDrag began: there this part stored its own point with the
  // target, here the target stores its point with this part.
  q->connectedInfo.push_back({pointInfoEndDrag->point, transform()});
  const std::vector<Ref<VehiclePart>> merged = q->groupInfo.elements;
  for (const Ref<VehiclePart>& m : merged) {
    if (!m) continue;
    if (auto* b = m->GetComponent<Rigidbody2D>()) {
      Settle(b);
      // isCar still describes this part before the merge, as UpdateAllIsCar runs further down. The
      // high angular drag keeps a group that is not a car from spinning freely.
      if (!isCar) {
        b->SetAngularDrag(1000);
        b->SetDrag(3);
        b->SetGravityScale(1);
      }
    }
    EnableLinks(m.Get());
  }
  // Whatever still rides on the carrier returns to where it was before it goes.
  for (auto& [m, parent] : glide_->parents)
    if (m && m->transform()->IsChildOf(temp->transform()))
      m->transform()->SetParent(hasParent ? initialParent : parent.Get(), true);
  // Also wakes frozen bodies that the merged list did not reach; glide_ may be reset only after
  // this.
  for (const Ref<Rigidbody2D>& b : glide_->frozen)
    if (b) b->SetSimulated(true);
  glide_.reset();
  Destroy(temp);
  DeterminePoints();
  determine = true;
  auto* targetItem = rigid->GetComponent<LockableItem>();
  const std::vector<Ref<VehiclePart>> members = currentObject;
  for (const Ref<VehiclePart>& v : members) {
    if (!v) continue;
    if (LockableItem* own = v->item()) {
      if (targetItem) own->Locked = targetItem->Locked;
      own->LockTestUpdate();
    }
    // Wheels ignore the other members, so that the vehicle's own parts do not block their turning.
    if (v->isWheel)
      if (Collider2D* a = FirstCollider(v.Get()))
        for (const Ref<VehiclePart>& w : members)
          if (Collider2D* b = w ? FirstCollider(w.Get()) : nullptr) Physics2D::IgnoreCollision(a, b);
    if (v->GetComponent<GunshotWeapon>() && v->sprite)
      for (const Ref<VehiclePart>& w : members)
        if (Collider2D* b = w ? FirstCollider(w.Get()) : nullptr)
          for (Collider2D* c : v->sprite->gameObject()->GetComponentsInChildren<Collider2D>())
            Physics2D::IgnoreCollision(c, b);
  }
  UpdateAllIsCar();
  RefreshActionBar();
  // Moves this part to the end of the list, so {A, this, B} becomes {A, B, this} before the
  // control receives it.
  if (currentObject.Contains(this)) {
    currentObject.Remove(this);
    currentObject.emplace_back(this);
  }
  if (auto* control = GetComponent<VehiclePartControl>()) control->OnConnectedThis(currentObject);
}

// Merges part2's group into this part's group and hands the result to part2's former members. With
// {A} here and {C, D} there, the list grows to {A, C, D}. Nothing more happens when both already
// use the same list.
void VehiclePart::ConnectElements(VehiclePart* part1, VehiclePart* part2) {
  PartList& mine = groupInfo.elements;
  if (!mine.Contains(part1)) mine.emplace_back(part1);
  if (!mine.Contains(part2)) mine.emplace_back(part2);
  // Kept separately because the loop below replaces part2's groupInfo while these members are
  // still being walked.
  const PartList former = part2->groupInfo.elements;
  if (former.SameListAs(mine)) return;
  for (const Ref<VehiclePart>& m : former)
    if (m && !mine.Contains(m.Get())) mine.push_back(m);
  for (const Ref<VehiclePart>& m : former)
    if (m) m->groupInfo = groupInfo;
  // Covers a part2 that was missing from its own list.
  part2->groupInfo = groupInfo;
}

// Replaces hinge and fixed joints with fresh ones to the same bodies. The list of old joints is
// taken before any are added, so the new ones are not destroyed with them. Without withBreakForce
// a new joint keeps its initial break force.
void VehiclePart::RebuildLinks(bool withBreakForce) {
  const float force = GetComponent<BlockEntity>() ? kBlockBreakForce : kPartBreakForce;
  DropLinks(this, true);  // never remade pinned to the world
  const std::vector<Joint2D*> links = Links(this);
  for (Joint2D* j : links) {
    AnchoredJoint2D* made = nullptr;
    if (dynamic_cast<HingeJoint2D*>(j)) made = gameObject()->AddComponent<HingeJoint2D>();
    else if (dynamic_cast<FixedJoint2D*>(j)) made = gameObject()->AddComponent<FixedJoint2D>();
    if (!made) continue;
    jointsTest.emplace_back(made);
    made->SetConnectedBody(j->connectedBody());
    made->SetAutoConfigureConnectedAnchor(false);
    if (withBreakForce) made->SetBreakForce(force);
  }
  for (Joint2D* j : links) {
    j->SetConnectedBody(nullptr);
    DestroyImmediate(j);
  }
  // DestroyImmediate has already emptied the references to the old joints, so they can be dropped
  // in the same call.
  std::erase_if(jointsTest, [](const Ref<Joint2D>& j) { return !j; });
}

void VehiclePart::UpdateJoints() { RebuildLinks(true); }

void VehiclePart::OnJointBreak2D(Joint2D*) {
  Log::Info("OnJointBreak");
  StartRoutine(WaitFrameOnJointBreak());
}

// The breaking joint can still be on the object during the callback, so the group is worked out a
// frame later. DetermineGroup comes first because the steps after it depend on the new group.
engine::Routine VehiclePart::WaitFrameOnJointBreak() {
  co_await engine::NextFrame();
  Log::Info("OnJointBreak After Frame");
  DetermineGroup();
  UpdateAllIsCar();
  RefreshActionBar();
  if (auto* control = GetComponent<VehiclePartControl>()) control->OnUngroupThis();
}

}  // namespace game
