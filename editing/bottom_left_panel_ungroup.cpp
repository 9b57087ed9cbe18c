#include <algorithm>

#include "editing/bottom_left_panel.h"
#include "editing/scene_objects_container.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_transform.h"
#include "vehicles/vehicle_part.h"
#include "vehicles/vehicle_part_control.h"
#include "weapons/gunshot_weapon.h"

namespace game {

namespace {
// Up and to the left, magnitude 60.
constexpr Vec2 kUngroupImpulse{-42.426407f, 42.426407f};
// While paused the part is moved by a random offset up to this far on each axis instead.
constexpr float kPausedOffset = 1.2f;
constexpr float kPausedMoveSeconds = 0.2f;

Collider2D* FirstCollider(const Component* c) { return c->gameObject()->GetComponentInChildren<Collider2D>(); }

// Destroys the joint at once, after letting go of its connected body.
void DropJoint(Joint2D* joint) {
  joint->SetConnectedBody(nullptr);
  DestroyImmediate(joint);
}

// Takes the part out of its group: its joints and the group's joints to it, its connection records and
// the collisions the group ignored with it; then the groups and the car state are rebuilt.
void Detach(VehiclePart* part, GameObject* actual) {
  if (part->isMotor && part->startEngine) part->StartStopEngine();
  const std::vector<Ref<VehiclePart>> members = part->currentObject;
  if (part->isWheel)
    if (Collider2D* own = FirstCollider(part))
      for (const Ref<VehiclePart>& m : members)
        if (Collider2D* other = m ? FirstCollider(m.Get()) : nullptr) Physics2D::IgnoreCollision(own, other, false);
  if (auto* gun = part->GetComponent<GunshotWeapon>()) {
    if (part->sprite)
      for (const Ref<VehiclePart>& m : members)
        if (Collider2D* other = m ? FirstCollider(m.Get()) : nullptr)
          for (Collider2D* c : part->sprite->gameObject()->GetComponentsInChildren<Collider2D>())
            Physics2D::IgnoreCollision(c, other, false);
    if (auto* body = part->GetComponent<Rigidbody2D>()) {
      body->SetMass(gun->startMass);
      if (gun->isAutoAiming) gun->AutoAim();
    }
  }
  for (const Ref<VehiclePart>& m : members)
    if (m && m->lights) m->lights->SetActive(false);
  const std::vector<Ref<VehiclePart>> elements = part->groupInfo.elements;
  for (const Ref<VehiclePart>& e : elements) {
    if (!e) continue;
    for (Joint2D* joint : e->GetComponents<Joint2D>()) {
      if (VehiclePart::IsInitialJoint(joint, e.Get())) continue;
      joint->SetEnabled(true);
      if (joint->connectedBody() && joint->connectedBody()->gameObject() == actual) DropJoint(joint);
    }
    std::erase_if(e->connectedInfo,
                  [part](const ConnectedInfo& c) { return c.mainTransfrom.Get() == part->transform(); });
  }
  for (Joint2D* joint : part->GetComponents<Joint2D>())
    if (!VehiclePart::IsInitialJoint(joint, part)) DropJoint(joint);
  part->connectedInfo.clear();
  for (const Ref<VehiclePart>& e : elements)
    if (e) e->groupInfo.elements.Remove(part);
  part->groupInfo = GroupInfo{};
  part->DetermineGroup();
  part->UpdateAllIsCar();
}
}  // namespace

void BottomLeftPanel::Ungroup() {
  Click();
  SceneObjectsContainer* registry = SceneObjectsContainer::obj();
  GameObject* actual = registry ? registry->actualObject.Get() : nullptr;
  if (!actual) return;
  if (auto* part = actual->GetComponent<VehiclePart>()) Detach(part, actual);
  auto* body = actual->GetComponent<Rigidbody2D>();
  if (!body) return;
  if (Time::timeScale != 0 && body->simulated()) {
    body->AddForce(kUngroupImpulse, ForceMode2D::Impulse);
  } else {
    const Vec3 at = actual->transform()->position();
    const Vec3 to{at.x + Random::Range(-kPausedOffset, kPausedOffset),
                  at.y + Random::Range(-kPausedOffset, kPausedOffset), at.z};
    Tween::Move(actual->transform(), to, kPausedMoveSeconds).SetUpdate(true);
  }
  UpdateUI();
  if (auto* control = actual->GetComponent<VehiclePartControl>()) control->OnUngroupThis();
}

}  // namespace game
