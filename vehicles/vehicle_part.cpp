/*
 * Handles a part's entry into and exit from the shared registry, and the state its group derives
 * from its members. Enabling registers the part and subscribes it to events; disabling undoes
 * that, cuts it out of the other parts' lists and joints, and lets a remaining part regroup. Car
 * flag, power and lights are all read from the member list, so after joints change DetermineGroup
 * must run before UpdateAllIsCar, as in DisamountAll.
 */
#include "vehicles/vehicle_part.h"

#include <algorithm>

#include "foundation/ui/action_bar_panel.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"
#include "vehicles/build_mode.h"
#include "vehicles/vehicle_editing.h"
#include "vehicles/vehicle_part_control.h"
#include "foundation/selection/lockable_item.h"
#include "weapons/automatic_weapon.h"

namespace game {

namespace {
using Parts = std::vector<Ref<VehiclePart>>;

bool Holds(const Parts& list, const VehiclePart* p) {
  return std::any_of(list.begin(), list.end(), [p](const Ref<VehiclePart>& e) { return e.Get() == p; });
}
}  // namespace

void VehiclePart::Awake() {
  currentObject.clear();
  pointsGroup.clear();
  // RemoveFromOthers dereferences groups1 of every registered part without a check, so it must
  // never be null.
  groups1 = std::make_shared<std::vector<Groups>>();
  // Recorded at creation, so that joints added later by snapping are told apart and count as
  // links.
  for (Joint2D* j : GetComponents<Joint2D>()) initialJoints.emplace_back(j);
  sprite = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
  ++layer;
  if (sprite) sprite->sortingOrder = layer;
  bottomLeftPannel = FindObjectOfType<ActionBarPanel>(true);
}

void VehiclePart::OnEnable() {
  // The registry is about to change, so car flags kept under the old version must be worked out
  // again.
  ++groupsVersion_;
  isDisable = false;
  StartRoutine(WaitTest());
  EnsureLines();
  if (!parts) parts = std::make_shared<Parts>();
  // Registered once: a part enabled again never stands twice in the registry.
  if (canAddInList && !Holds(*parts, this)) parts->push_back(this);
  if (!groupInfo.elements.Contains(this)) groupInfo.elements.push_back(this);
  if (auto& bind = VehicleEditing::Get().bindActivate) bind(this, true);
  LockableItem* selectable = item();
  // Without a selection component the part hears neither lock presses nor build-mode changes;
  // subscribedBuildMode_ stays false and OnDisable skips that removal.
  if (!selectable) return;
  // Remembered so that OnDisable unsubscribes from this very component, whatever item() returns by
  // then.
  subscribedItem_ = selectable;
  selectable->OnPressLockBegin.Add(this, &VehiclePart::OnPressLockBegin);
  BuildMode::OnBuildModeChanged.Add(this, &VehiclePart::OnBuildModeChanged);
  subscribedBuildMode_ = true;
}

engine::Routine VehiclePart::WaitTest() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (auto* hinge = GetComponent<HingeJoint2D>()) hinge->SetUseLimits(false);
}

void VehiclePart::Start() {
  HidePoinsAndCreateNew();
  auto* temp = new GameObject("temp group container");
  temp->transform()->SetParent(transform(), true);
  tempParentGroup = temp;
  if (sprite) layer = sprite->sortingOrder;
}

void VehiclePart::OnDisable() {
  ++groupsVersion_;
  if (auto& bind = VehicleEditing::Get().bindActivate) bind(this, false);
  if (subscribedBuildMode_) BuildMode::OnBuildModeChanged.Remove(this, &VehiclePart::OnBuildModeChanged);
  subscribedBuildMode_ = false;
  isDisable = true;
  if (LockableItem* selectable = subscribedItem_.Get()) {
    selectable->OnPressLockBegin.Remove(this, &VehiclePart::OnPressLockBegin);
  }
  subscribedItem_.Reset();
  // Gives the moving group back its parents and its simulation, which the glide had taken away.
  if (glide_) AbortGlide();
  RemoveFromOthers();
  if (parts) {
    std::erase_if(*parts, [this](const Ref<VehiclePart>& p) { return !p || p.Get() == this; });
    // One remaining part is enough, since DetermineGroup rebuilds the groups of all registered
    // parts; this part has already left the registry.
    if (!parts->empty() && (*parts)[0]) (*parts)[0]->DetermineGroup();
  }
  DestroyLines();
}

void VehiclePart::RemoveFromOthers() {
  if (!parts) return;
  auto* body = GetComponent<Rigidbody2D>();
  // A copy, so the loop does not depend on the registry staying unchanged while joints are
  // destroyed.
  const Parts registered = *parts;
  for (const Ref<VehiclePart>& e : registered) {
    if (!e) continue;
    e->currentObject.Remove(this);
    std::erase(e->otherObject, Ref<VehiclePart>(this));
    e->groupInfo.elements.Remove(this);
    std::erase_if(e->connectedInfo, [this](const ConnectedInfo& c) { return c.mainTransfrom.Get() == transform(); });
    for (Groups& g : *e->groups1) g.list.Remove(this);
    // Without a body the comparison below would match joints that are connected to nothing and
    // destroy them.
    if (!body) continue;
    for (Joint2D* j : e->GetComponents<Joint2D>()) {
      if (j->connectedBody() != body) continue;
      j->SetConnectedBody(nullptr);
      // Destroyed immediately, so the regrouping that follows in OnDisable no longer finds the
      // joint.
      DestroyImmediate(j);
    }
  }
}

LockableItem* VehiclePart::item() const { return GetComponent<LockableItem>(); }

void VehiclePart::RefreshActionBar() const {
  if (bottomLeftPannel) bottomLeftPannel->UpdateUI();
}

void VehiclePart::OnPressLockBegin(bool isMainPart) {
  LockableItem* own = item();
  if (!own) return;
  if (isMainPart) {
    const bool locked = own->Locked;
    const Parts members = currentObject;
    for (const Ref<VehiclePart>& m : members) {
      LockableItem* other = m ? m->item() : nullptr;
      // Each other member takes the pressed part's state; those without a selection component or
      // in the multi-selection keep their own.
      if (!other || other == own || (IsMultiSelected && IsMultiSelected(other))) continue;
      other->Locked = locked;
      other->Lock(false);
    }
  }
  // About to be unlocked: the links are remade where the parts stand, without a break force.
  if (own->Locked) RebuildLinks(false);
}

bool VehiclePart::IsInitialJoint(const Joint2D* currentJoint, const VehiclePart* currentScript) {
  if (!currentJoint || !currentScript) return false;
  const auto& list = currentScript->initialJoints;
  return std::any_of(list.begin(), list.end(),
                     [currentJoint](const Ref<Joint2D>& j) { return j.Get() == currentJoint; });
}

Parts VehiclePart::Members() const {
  if (currentObject.empty()) return {Ref<VehiclePart>(const_cast<VehiclePart*>(this))};
  return currentObject;
}

bool VehiclePart::CheckIsCar() const {
  bool motor = false, wheel = false;
  // One part flagged as both motor and wheel makes a car by itself; entries whose part is gone are
  // skipped.
  for (const Ref<VehiclePart>& m : Members()) {
    if (!m) continue;
    motor = motor || m->isMotor;
    wheel = wheel || m->isWheel;
    if (motor && wheel) return true;
  }
  return false;
}

bool VehiclePart::CheckHaveSeat() const {
  const Parts members = Members();
  return std::any_of(members.begin(), members.end(), [](const Ref<VehiclePart>& m) { return m && m->isSeat; });
}

void VehiclePart::UpdateAllIsCar() {
  const Parts members = Members();
  maxPower = 0;
  // Motors of 250 and 400 give 650. Each registered member then stores 650 as maxPower, while
  // parts outside the group just have their car flag refreshed.
  for (const Ref<VehiclePart>& m : members)
    if (m && m->isMotor) maxPower += m->motorForce;
  if (parts)
    for (const Ref<VehiclePart>& p : *parts) {
      if (!p) continue;
      p->isCar = p->CheckIsCar();
      if (Holds(members, p.Get())) p->maxPower = maxPower;
    }
  for (const Ref<VehiclePart>& m : members) {
    if (!m) continue;
    auto* gun = m->GetComponent<AutomaticWeapon>();
    // Called just for guns that are aiming by themselves, so one already switched off is left
    // alone.
    if (gun && gun->isAutoAiming) gun->AutoAim();
  }
  ParametrIgal();
}

void VehiclePart::ParametrIgal() {
  // Motors keep their own force because it feeds the next sum: overwriting 250 and 400 with 650
  // would turn the total into 1300.
  for (const Ref<VehiclePart>& m : Members())
    if (m && !m->isMotor) m->motorForce = maxPower;
}

void VehiclePart::UpdateLights() const {
  // A motor outside a car leaves the lights as they are.
  if (isMotor && !isCar) return;
  for (const Ref<VehiclePart>& m : Members()) {
    if (!m || !m->lights) continue;
    // Called on a non-motor part, this can switch lights on but not off. Called on a motor, it
    // also switches off the lights of members whose engine is stopped, brake lights included.
    if (!isMotor) {
      if (m->isMotor && m->startEngine && !m->isBrake) m->lights->SetActive(true);
    } else if (m->startEngine) {
      if (!m->isBrake) m->lights->SetActive(true);
    } else {
      m->lights->SetActive(false);
    }
  }
}

void VehiclePart::DisamountAll() {
  ClearGroups();
  ClearOther();
  if (startEngine) StartStopEngine();
  // A copy, so dropping links and ungrouping cannot disturb the loop.
  const Parts members = Members();
  for (const Ref<VehiclePart>& m : members) {
    if (!m) continue;
    DropLinks(m.Get(), false);
    if (auto* control = m->GetComponent<VehiclePartControl>()) control->OnUngroupThis();
  }
  // The order matters: groups are rebuilt from the joints that are left, the car state is read
  // from the new groups, and the action bar is refreshed last to show the result.
  DetermineGroup();
  UpdateAllIsCar();
  RefreshActionBar();
}

ENGINE_REGISTER_COMPONENT(VehiclePart);

}  // namespace game
