/*
 * Binds items to a moving blade with friction joints and updates the bindings in each physics
 * step. FixedUpdate measures the tip speed and calls ProcessSoftConnections, which queries the
 * overlaps, refreshes or creates bindings and drops the rest. A binding stands for a joint on the
 * item plus one ignore request for its collider, so Release gives back both.
 */
#include "foundation/cutting/sharp_on_all_sides_behaviour.h"

#include <algorithm>

#include "foundation/collision/ignore_collision_stack_controller.h"
#include "foundation/registry/scene_registry.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/type_registry.h"

namespace game {

namespace {
// Looks the item up by the transform of the attached body, so a collider on a child object still
// leads to the item that carries the body. Returns null without a body, a registry or an entry.
PhysicalItem* RegisteredItemOf(const Collider2D* k) {
  Rigidbody2D* body = k ? k->attachedRigidbody() : nullptr;
  SceneRegistry* registry = SceneRegistry::Current();
  if (!body || !registry) return nullptr;
  auto it = registry->PhysicalObjectsInWorld.find(Ref<Transform>(body->transform()));
  return it == registry->PhysicalObjectsInWorld.end() ? nullptr : it->second.Get();
}
}  // namespace

void SharpOnAllSidesBehaviour::Awake() { PhysicalBehaviour = GetComponent<PhysicalItem>(); }

void SharpOnAllSidesBehaviour::FixedUpdate() {
  PhysicalItem* item = PhysicalBehaviour.Get();
  Rigidbody2D* body = item ? item->rigidbody.Get() : nullptr;
  if (!body) return;
  Vec2 v = body->GetRelativePointVelocity(Tip);
  bool shouldSaw = v.Magnitude() > MinSpeed;
  ProcessSoftConnections(shouldSaw, shouldSaw ? kSawingStrength : ConnectionStrength);
}

SharpOnAllSidesBehaviour::SoftConnection* SharpOnAllSidesBehaviour::FindConnection(const PhysicalItem* phys) const {
  for (const auto& c : softConnections)
    if (c->phys.Get() == phys) return c.get();
  return nullptr;
}

void SharpOnAllSidesBehaviour::ProcessSoftConnections(bool shouldSaw, float strength) {
  Collider2D* sharp = SharpCollider.Get();
  bufferLength = 0;
  if (sharp) {
    ContactFilter2D filter{.layerMask = LayerMask, .useTriggers = false};
    bufferLength = Physics2D::OverlapCollider(sharp, filter, buffer.data(), kBufferSize);
  }
  // Each binding is presumed gone until an overlap below clears its mark.
  for (auto& c : softConnections) c->shouldBeDeleted = true;

  for (int k = 0; k < bufferLength; ++k) {
    Collider2D* coll = buffer[k];
    PhysicalItem* p = RegisteredItemOf(coll);
    if (!p) continue;
    // An item that overlaps with several colliders is bound once, through the first one found; the
    // others only refresh that binding.
    if (SoftConnection* c = FindConnection(p)) {
      // A binding that lost its joint, collider or item stays marked and is removed below.
      c->shouldBeDeleted = !(c->coll && c->joint && c->phys);
      if (!c->shouldBeDeleted) {
        // The joint sits on the item, so the anchor is given in the item's local space.
        c->joint->SetAnchor(p->transform()->InverseTransformPoint(GetHitPoint(coll)));
        c->joint->SetMaxForce(strength);
        c->joint->SetMaxTorque(strength);
      }
    } else if (shouldSaw && p->Softness >= MinSoftness) {
      SoftConnect(p, coll, strength);
    }
  }

  // Release comes before the erase because it needs the references the binding holds.
  for (auto& c : softConnections)
    if (c->shouldBeDeleted) Release(*c);
  std::erase_if(softConnections, [](const auto& c) { return c->shouldBeDeleted; });
}

// Takes the point of coll nearest to the blade's position, then the point of SharpCollider nearest
// to that. Without a SharpCollider the first point is the result.
Vec2 SharpOnAllSidesBehaviour::GetHitPoint(const Collider2D* coll) const {
  Vec2 onOther = coll->ClosestPoint(transform()->position());
  const Collider2D* sharp = SharpCollider.Get();
  return sharp ? sharp->ClosestPoint(onOther) : onOther;
}

void SharpOnAllSidesBehaviour::SoftConnect(PhysicalItem* otherPhys, Collider2D* coll, float strength, bool announce) {
  if (!otherPhys || !coll) return;
  PhysicalItem* own = PhysicalBehaviour.Get();
  Vec2 h = GetHitPoint(coll);
  auto* joint = otherPhys->gameObject()->AddComponent<FrictionJoint2D>();
  joint->SetAutoConfigureConnectedAnchor(true);
  // The joint leaves collision between the two bodies on, so only the collider pair below is
  // ignored.
  joint->SetEnableCollision(true);
  joint->SetMaxForce(strength);
  joint->SetConnectedBody(own ? own->rigidbody.Get() : nullptr);
  joint->SetMaxTorque(strength);
  joint->SetAnchor(otherPhys->transform()->InverseTransformPoint(h));
  IgnoreCollisionStackController::IgnoreCollisionSubstituteMethod(coll, SharpCollider.Get(), true);
  if (announce) {
    Vec3 diff = transform()->position() - otherPhys->transform()->position();
    float length = diff.Magnitude();
    // An offset of (3, 4) has length 5 and gives (0.6, 0.8); coinciding positions give a zero
    // vector instead of a division by zero.
    Vec2 n = length > 0.00001f ? Vec2(diff / length) : Vec2{};
    Stabbing stab{own, otherPhys, n, h};
    otherPhys->gameObject()->SendMessage(kStabbedMessage, stab);
    gameObject()->SendMessage(kLodgedMessage, stab);
  }
  softConnections.push_back(std::make_shared<SoftConnection>(SoftConnection{joint, otherPhys, coll, false}));
}

void SharpOnAllSidesBehaviour::Release(SoftConnection& connection) {
  if (Collider2D* coll = connection.coll.Get())
    IgnoreCollisionStackController::IgnoreCollisionSubstituteMethod(coll, SharpCollider.Get(), false);
  if (FrictionJoint2D* joint = connection.joint.Get()) Destroy(joint);
}

// Clearing the list lets this run on disable and again on destroy without releasing an ignore
// request twice.
void SharpOnAllSidesBehaviour::ReleaseAll() {
  for (auto& c : softConnections) Release(*c);
  softConnections.clear();
}

void SharpOnAllSidesBehaviour::OnDisable() { ReleaseAll(); }

void SharpOnAllSidesBehaviour::OnDestroy() { ReleaseAll(); }

ENGINE_REGISTER_COMPONENT(SharpOnAllSidesBehaviour);

}  // namespace game
