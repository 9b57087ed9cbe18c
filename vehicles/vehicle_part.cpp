#include "vehicles/vehicle_part.h"

#include <algorithm>

#include "editing/bottom_left_panel.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle_editing.h"
#include "vehicles/vehicle_part_control.h"
#include "weapons/automatic_weapon.h"

namespace game {

namespace {
using PartList = std::vector<Ref<VehiclePart>>;

bool Holds(const PartList& list, const VehiclePart* p) {
  return std::find(list.begin(), list.end(), Ref<VehiclePart>(const_cast<VehiclePart*>(p))) != list.end();
}

bool Overlap(const PartList& a, const PartList& b) {
  return std::any_of(a.begin(), a.end(), [&b](const Ref<VehiclePart>& p) { return Holds(b, p.Get()); });
}
}  // namespace

void VehiclePart::Awake() {
  for (Joint2D* j : GetComponents<Joint2D>()) initialJoints.emplace_back(j);
  sprite = gameObject()->GetComponentInChildren<SpriteRenderer>();
  bottomLeftPannel = FindObjectOfType<BottomLeftPanel>(true);
}

void VehiclePart::OnEnable() {
  ++groupsVersion_;
  if (!parts) parts = std::make_shared<PartList>();
  if (!Holds(*parts, this)) parts->push_back(this);
  if (!Holds(groupInfo.elements, this)) groupInfo.elements.push_back(this);
  if (auto& bind = VehicleEditing::Get().bindActivate) bind(this, true);
}

void VehiclePart::OnDisable() {
  ++groupsVersion_;
  if (parts) std::erase(*parts, Ref<VehiclePart>(this));
  if (auto& bind = VehicleEditing::Get().bindActivate) bind(this, false);
}

bool VehiclePart::IsInitialJoint(const Joint2D* currentJoint, const VehiclePart* currentScript) {
  if (!currentJoint || !currentScript) return false;
  const auto& list = currentScript->initialJoints;
  return std::any_of(list.begin(), list.end(),
                     [currentJoint](const Ref<Joint2D>& j) { return j.Get() == currentJoint; });
}

PartList VehiclePart::Members() const {
  if (currentObject.empty()) return {Ref<VehiclePart>(const_cast<VehiclePart*>(this))};
  return currentObject;
}

bool VehiclePart::CheckIsCar() const {
  bool motor = false, wheel = false;
  for (const Ref<VehiclePart>& m : Members()) {
    if (!m) continue;
    motor = motor || m->isMotor;
    wheel = wheel || m->isWheel;
    if (motor && wheel) return true;
  }
  return false;
}

bool VehiclePart::CheckHaveSeat() const {
  const PartList members = Members();
  return std::any_of(members.begin(), members.end(), [](const Ref<VehiclePart>& m) { return m && m->isSeat; });
}

void VehiclePart::UpdateAllIsCar() {
  const PartList members = Members();
  maxPower = 0;
  for (const Ref<VehiclePart>& m : members)
    if (m && m->isMotor) maxPower += m->motorForce;
  if (parts)
    for (const Ref<VehiclePart>& p : *parts) {
      if (!p) continue;
      p->isCar = p->CheckIsCar();
      p->carFlagVersion_ = groupsVersion_;
      if (Holds(members, p.Get())) p->maxPower = maxPower;
    }
  for (const Ref<VehiclePart>& m : members) {
    if (!m) continue;
    auto* gun = m->GetComponent<AutomaticWeapon>();
    if (gun && gun->isAutoAiming) gun->AutoAim();
  }
  ParametrIgal();
}

void VehiclePart::ParametrIgal() {
  for (const Ref<VehiclePart>& m : Members())
    if (m && !m->isMotor) m->motorForce = maxPower;
}

void VehiclePart::DetermineGroup() {
  std::vector<PartList> groups;
  const PartList registered = parts ? *parts : PartList{};
  for (const Ref<VehiclePart>& p : registered) {
    if (!p) continue;
    PartList g{p};
    for (Joint2D* j : p->GetComponents<Joint2D>()) {
      if (IsInitialJoint(j, p.Get()) || !j->connectedBody()) continue;
      auto* other = j->connectedBody()->GetComponent<VehiclePart>();
      if (other && !Holds(g, other)) g.emplace_back(other);
    }
    bool merged = false;
    for (PartList& h : groups) {
      if (!Overlap(h, g)) continue;
      for (const Ref<VehiclePart>& q : g)
        if (q && !Holds(h, q.Get())) h.push_back(q);
      merged = true;
    }
    if (!merged) groups.push_back(std::move(g));
  }
  // One merge pass: each group takes in the later groups it overlaps.
  for (size_t i = 0; i + 1 < groups.size(); ++i) {
    std::vector<size_t> removed;
    for (size_t j = i + 1; j < groups.size(); ++j) {
      if (!Overlap(groups[i], groups[j])) continue;
      for (const Ref<VehiclePart>& q : groups[j])
        if (!Holds(groups[i], q.Get())) groups[i].push_back(q);
      removed.push_back(j);
    }
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) groups.erase(groups.begin() + static_cast<long>(*it));
  }
  UpdateCurrentGroup(groups);
}

void VehiclePart::UpdateCurrentGroup(const std::vector<PartList>& groups) {
  ++groupsVersion_;
  if (!parts) return;
  for (const Ref<VehiclePart>& v : *parts) {
    if (!v) continue;
    const PartList* found = nullptr;
    for (const PartList& k : groups)
      if (Holds(k, v.Get())) found = &k;  // the last group that holds it wins
    if (!found) continue;
    v->groupInfo = GroupInfo{*found};
    v->currentObject = *found;
  }
}

void VehiclePart::DisamountAll() {
  if (startEngine) StartStopEngine();
  for (const Ref<VehiclePart>& m : Members()) {
    if (!m) continue;
    for (Joint2D* j : m->GetComponents<Joint2D>()) {
      if (IsInitialJoint(j, m.Get())) continue;
      if (j->connectedBody()) j->SetConnectedBody(nullptr);
      DestroyImmediate(j);
    }
    if (auto* control = m->GetComponent<VehiclePartControl>()) control->OnUngroupThis();
  }
  DetermineGroup();
  UpdateAllIsCar();
  if (bottomLeftPannel) bottomLeftPannel->UpdateUI();
}

ENGINE_REGISTER_COMPONENT(VehiclePart);

}  // namespace game
