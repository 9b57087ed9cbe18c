/*
 * Lets a sharp item lodge in a soft one and come loose again. OnEnable lists the item in the scene
 * registry, where HandleStabbing looks up what was hit. A hit that passes its tests leads to
 * DoStab, which ties the bodies with a slider joint and exempts their colliders from each other;
 * FixedUpdate then watches how far the joint has slid until HandleStabRelease lets go. Stabber and
 * victim both hold the Penetration record, so release, joint break and destruction share two
 * cleanup helpers, UndoPenetrationNoCollision and ForgetVictim.
 */
#include "foundation/stabbing/physical_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/collision/ignore_collision_stack_controller.h"
#include "foundation/registry/scene_registry.h"
#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/collision2d.h"
#include "platform/serial/type_registry.h"

namespace game {

namespace {
constexpr float kLodgedBreakLimit = 9999999.f;
constexpr float kMaxFinite = std::numeric_limits<float>::max();

Transform* TopmostAncestor(Transform* t) {
  while (t->parent()) t = t->parent();
  return t;
}
}  // namespace

// One buffer serves all items, so its contents hold only until the next collision callback fills
// it again.
std::vector<ContactPoint2D>& PhysicalItem::contactBuffer() {
  static std::vector<ContactPoint2D> buffer(kContactBufferSize);
  return buffer;
}

float PhysicalItem::StabSpeedThreshold() { return Utils::MapRange(0.01f, 1.f, 20.f, 1.25f, 0.70710677f); }

// DoStab exempts this collider from the victim's, and UndoPenetrationNoCollision must find the
// same one later, so the first entry must not change during a stab.
Collider2D* PhysicalItem::StabCollider() const { return colliders.empty() ? nullptr : colliders.front().Get(); }

// ---- lifecycle ----

void PhysicalItem::Awake() {
  rigidbody = GetComponent<Rigidbody2D>();
  if (rigidbody) rigidbody->SetUseAutoMass(false);
  colliders.clear();
  for (Collider2D* c : GetComponentsInChildren<Collider2D>())
    if (!c->isTrigger()) colliders.emplace_back(c);
}

void PhysicalItem::OnEnable() {
  SceneRegistry* registry = SceneRegistry::Current();
  if (!registry) return;
  // The key is remembered so that OnDisable removes the entry under the one used here.
  registeredTransform_ = transform();
  registry->PhysicalObjectsInWorld.insert_or_assign(registeredTransform_, Ref<PhysicalItem>(this));
}

// Returns a snapshot, so callers may enable or disable items while walking it without upsetting
// the registry's map.
std::vector<Ref<PhysicalItem>> PhysicalItem::InWorld() {
  std::vector<Ref<PhysicalItem>> items;
  SceneRegistry* registry = SceneRegistry::Current();
  if (!registry) return items;
  items.reserve(registry->PhysicalObjectsInWorld.size());
  for (const auto& [key, item] : registry->PhysicalObjectsInWorld)
    if (item) items.push_back(item);
  return items;
}

void PhysicalItem::OnDisable() {
  SceneRegistry* registry = SceneRegistry::Current();
  if (!registry || !registeredTransform_) return;
  auto& map = registry->PhysicalObjectsInWorld;
  auto it = map.find(registeredTransform_);
  // The entry goes only if it still points here; another item on the same transform may have
  // replaced it.
  if (it != map.end() && it->second.Get() == this) map.erase(it);
  registeredTransform_.Reset();
}

void PhysicalItem::OnDestroy() {
  // The stab joints go with this object: leave the victims' bookkeeping as a break would.
  for (auto& pen : penetrations) {
    // A joint break may have done both steps already: ForgetVictim then finds nothing to remove,
    // and Active is false.
    ForgetVictim(*pen);
    if (pen->Active) {
      pen->Active = false;
      UndoPenetrationNoCollision(*pen);
    }
  }
  penetrations.clear();
}

void PhysicalItem::FixedUpdate() {
  for (size_t k = 0; k < penetrations.size(); ++k) {
    // The loop goes by index and holds its own shared reference, because a release sends messages
    // whose handlers could change the list.
    PenetrationRef pen = penetrations[k];
    // A stab is not considered for release until it has lasted longer than maximumDeltaTime;
    // LateUpdate advances Duration.
    if (pen->Duration > Time::maximumDeltaTime) HandleStabRelease(pen);
  }
}

void PhysicalItem::LateUpdate() {
  if (penetrations.empty()) {
    TickWhileLodged();
    return;
  }
  // Goes backwards so that an erase does not shift entries still to be visited. Release and break
  // only clear Active, as their callers may be walking the list; the records are dropped here.
  for (size_t k = penetrations.size(); k-- > 0;)
    if (!penetrations[k]->Active) penetrations.erase(penetrations.begin() + static_cast<std::ptrdiff_t>(k));
  for (auto& pen : penetrations) pen->Duration += Time::deltaTime;
}

// ---- contacts ----

bool PhysicalItem::TryGetFreeCollisionBufferIndex(int& index) const {
  for (int k = 0; k < kCollisionStayBufferSize; ++k) {
    const auto& slot = onCollisionStayBuffer[k];
    Collider2D* coll = slot ? slot->Coll.Get() : nullptr;
    // A slot is free when empty, ended by OnCollisionExit2D, or holding a collider whose object is
    // inactive. With none free, the new contact goes unrecorded.
    if (!slot || !slot->Active || (coll && !coll->gameObject()->activeInHierarchy())) {
      index = k;
      return true;
    }
  }
  return false;
}

void PhysicalItem::OnCollisionEnter2D(const Collision2D& collision) {
  Rigidbody2D* otherBody = collision.rigidbody.Get();
  if (!otherBody) return;
  int slot = 0;
  if (otherBody != rigidbody.Get() && TryGetFreeCollisionBufferIndex(slot))
    onCollisionStayBuffer[slot] = std::make_shared<ColliderBoolPair>(ColliderBoolPair{true, collision.collider});
  auto& buffer = contactBuffer();
  int count = collision.GetContacts(buffer.data(), kContactBufferSize);
  if (count <= 0) return;
  HandleStabbing(collision, Utils::GetFirstValidContact(buffer, count));
}

void PhysicalItem::OnCollisionExit2D(const Collision2D& collision) {
  if (!collision.rigidbody) return;
  for (auto& slot : onCollisionStayBuffer)
    if (slot && slot->Coll.Get() == collision.collider.Get()) slot->Active = false;
}

// ---- stabbing ----

Vec2 PhysicalItem::WorldAxis(const SharpAxis& axis) const { return transform()->TransformVector(axis.Axis); }

bool PhysicalItem::IsPointNearLooseSharpEnd(Vec2 q) const {
  Vec2 p = transform()->position();
  for (const SharpAxis& axis : SharpAxes) {
    Vec2 w = WorldAxis(axis);
    // An item at (2, 0) with axis (1, 0) and a loose upper limit of 0.5 ends at (2.5, 0); with
    // LooseEndSize 0.1, a contact at (2.55, 0) counts as near.
    if (axis.LooseLowerLimit && Vec2::Distance(p + w * axis.LowerLimit, q) < LooseEndSize) return true;
    if (axis.LooseUpperLimit && Vec2::Distance(p + w * axis.UpperLimit, q) < LooseEndSize) return true;
  }
  return false;
}

void PhysicalItem::HandleStabbing(const Collision2D& collision, const ContactPoint2D& contact) {
  Collider2D* other = collision.collider.Get();
  Rigidbody2D* otherBody = collision.rigidbody.Get();
  // Ended stabs still count towards the limit until LateUpdate removes them.
  if (!other || !otherBody || !Sharp || static_cast<int>(penetrations.size()) >= MaximumStabVictims) return;
  SceneRegistry* registry = SceneRegistry::Current();
  if (!registry) return;
  auto found = registry->PhysicalObjectsInWorld.find(Ref<Transform>(otherBody->transform()));
  if (found == registry->PhysicalObjectsInWorld.end()) return;
  PhysicalItem* victim = found->second.Get();
  if (!victim || victim->Softness <= 0.01f) return;

  Vec2 r = collision.relativeVelocity;
  // The multiplier scales the speed needed: at 2, the impact must be twice as fast as the
  // threshold.
  if (r.Magnitude() / SharpForceThresholdMultiplier < StabSpeedThreshold()) return;
  if (!IsPointNearLooseSharpEnd(contact.point)) return;
  Vec2 d = r.Magnitude() > 0.00001f ? r.Normalized() : Vec2{};
  Vec2 n = contact.normal;
  if (Vec2::Dot(d, n) < -0.98f) return;

  for (const SharpAxis& axis : SharpAxes) {
    Vec2 w = WorldAxis(axis);
    // For a unit axis, the relative velocity must oppose it within about 23 degrees, and the axis
    // must run into the surface. Moving along (1, 0) into a face with normal (-1, 0), d is (-1,
    // 0), both products are -1 and the stab goes ahead.
    if (!(Vec2::Dot(d, w) < -0.92f && Vec2::Dot(w, n) < -0.3f)) continue;
    auto pen = std::make_shared<Penetration>();
    pen->Stabber = this;
    pen->Axis = axis;
    pen->Active = true;
    // Both go on at their speed from before the impact.
    if (Rigidbody2D* own = rigidbody.Get()) own->SetVelocity(own->velocityBeforeStep());
    if (Rigidbody2D* vb = victim->rigidbody.Get(); vb && vb->bodyType() == RigidbodyType2D::Dynamic)
      vb->SetVelocity(vb->velocityBeforeStep());
    Vec2 p = other->ClosestPoint(contact.point);
    Stabbing stab{this, victim, n, p};
    // The messages go out before DoStab, so handlers run before this stab's joint and wound count
    // exist.
    victim->gameObject()->SendMessage(kStabbedMessage, stab);
    gameObject()->SendMessage(kLodgedMessage, stab);
    // Kept in the victim's local space, so the entry point moves and turns with the victim.
    pen->CurrentConnectedAnchor = victim->transform()->InverseTransformPoint(p);
    DoStab(victim, axis, pen);
    // The first axis that fits wins; one impact makes at most one stab.
    return;
  }
}

void PhysicalItem::CollectVictimColliders(const PhysicalItem* victim, std::vector<Collider2D*>& out) const {
  // The victim's spawned object: the registry's child that holds it, else its topmost ancestor.
  SceneRegistry* registry = SceneRegistry::Current();
  Transform* registryTransform = registry ? registry->transform() : nullptr;
  Transform* top = victim->transform();
  while (top->parent() && top->parent() != registryTransform) top = top->parent();
  for (Collider2D* k : top->gameObject()->GetComponentsInChildren<Collider2D>()) {
    // Stabber and victim can hang under the same ancestor, and the search from the top then meets
    // the stabber's own colliders, which are left out.
    bool own = k->transform()->IsChildOf(transform()) || (rigidbody && k->attachedRigidbody() == rigidbody.Get());
    if (!own) out.push_back(k);
  }
}

void PhysicalItem::DoStab(PhysicalItem* victim, const SharpAxis& axis, const PenetrationRef& pen) {
  pen->Victim = victim;
  pen->Active = true;
  victim->stabWoundCount += 1;
  victim->beingStabbedBy.emplace_back(this);
  victim->victimPenetrations.push_back(pen);

  auto* joint = gameObject()->AddComponent<SliderJoint2D>();
  // Automatic configuration has to be off, or the engine would compute its own connected anchor in
  // place of the entry point set below.
  joint->SetAutoConfigureConnectedAnchor(false);
  joint->SetAnchor({0, 0});
  joint->SetBreakForce(kLodgedBreakLimit);
  joint->SetBreakTorque(kLodgedBreakLimit);
  joint->SetConnectedAnchor(pen->CurrentConnectedAnchor);
  joint->SetConnectedBody(victim->rigidbody.Get());
  joint->SetEnableCollision(false);
  joint->SetUseMotor(true);
  JointMotor2D motor;
  motor.motorSpeed = 0;
  // A motor aiming for speed 0 acts as friction, resisting the slide up to this force. Softness 1
  // gives a factor of 5 and softness 0.2 gives 0.8 * 5 + 5 = 9, so harder victims grip tighter.
  motor.maxMotorTorque = LodgeStrengthMultiplier * SharpForceThresholdMultiplier * ((1 - victim->Softness) * 5 + 5);
  joint->SetMotor(motor);
  // Only the sign of the root's x scale matters for the angle: it is measured from +x, or from -x
  // when the root is mirrored. Axis (0, 1) gives 90 in the first case and -90 in the second. A
  // zero-length vector has no direction, so the angle falls back to 0.
  Vec2 reference{TopmostAncestor(transform())->localScale().x, 0};
  bool degenerate = std::sqrt(reference.SqrMagnitude() * axis.Axis.SqrMagnitude()) < 1e-15f;
  joint->SetAngle(degenerate ? 0.f : Vec2::SignedAngle(reference, axis.Axis));
  joint->SetUseLimits(true);
  joint->SetLimits({axis.LowerLimit, axis.UpperLimit});
  pen->Joint = joint;

  Collider2D* c0 = StabCollider();
  if (c0) {
    std::vector<Collider2D*> victims;
    CollectVictimColliders(victim, victims);
    for (Collider2D* k : victims) {
      IgnoreCollisionStackController::IgnoreCollisionSubstituteMethod(k, c0, true);
      // Noted twice on purpose: RelevantColliders says what this stab must restore, while the
      // item's list gathers the colliders of all its stabs and can hold one several times. Undoing
      // a stab removes one entry per collider, leaving those of other stabs.
      ignoredColliders.emplace_back(k);
      pen->RelevantColliders.emplace_back(k);
    }
  }
  penetrations.push_back(pen);
  TickWhileLodged();
}

// ---- release ----

PhysicalItem::LimitState PhysicalItem::GetCustomLimitState(const Penetration& pen) const {
  SliderJoint2D* joint = pen.Joint.Get();
  if (!pen.Active || !joint) return LimitState::Inside;
  // The eighth power below drops the sign of v, so s keeps the direction of the slide.
  float v = joint->jointSpeed() / 1000.f * StabReleaseSpeedModifier;
  float s = v < 0 ? -1.f : 1.f;
  // The translation is stretched by 5 percent, so release comes slightly before the limit: at rest
  // with modifier 1, 0.48 becomes 0.504 and passes an upper limit of 0.5. The speed term matters
  // only near v = 1: with a step of 0.02 it adds 2 there, but about 0.00000002 at v = 0.1.
  float t = joint->jointTranslation() * StabReleaseSpeedModifier * 1.05f +
            s * std::pow(v, 8.f) * 100.f * Time::fixedDeltaTime;
  if (t > pen.Axis.UpperLimit) return LimitState::BeyondUpper;
  if (t < pen.Axis.LowerLimit) return LimitState::BelowLower;
  if (pen.Axis.LowerLimit == pen.Axis.UpperLimit) return LimitState::EqualLimits;
  return LimitState::Inside;
}

void PhysicalItem::HandleStabRelease(const PenetrationRef& pen) {
  if (!pen->Active) return;
  // With the victim gone there is nothing left to slide out of, so the limits are not consulted.
  if (!pen->Victim) {
    DestroyStabJoint(pen);
    return;
  }
  switch (GetCustomLimitState(*pen)) {
    case LimitState::BeyondUpper:
      // Sliding past an end frees the item only where that end is loose; at the other end the
      // joint's own limit goes on holding it.
      if (pen->Axis.LooseUpperLimit) DestroyStabJoint(pen);
      break;
    case LimitState::BelowLower:
      if (pen->Axis.LooseLowerLimit) DestroyStabJoint(pen);
      break;
    case LimitState::Inside:
      if (SliderJoint2D* joint = pen->Joint.Get()) {
        // A stab found within its limits has its break limits raised from kLodgedBreakLimit to the
        // largest finite float; with equal limits it keeps the DoStab values.
        joint->SetBreakForce(kMaxFinite);
        joint->SetBreakTorque(kMaxFinite);
      }
      break;
    case LimitState::EqualLimits: break;
  }
}

void PhysicalItem::DestroyStabJoint(const PenetrationRef& pen) {
  // Both messages go out first, while the joint can still supply the direction and entry point.
  gameObject()->SendMessage(kDislodgedMessage, pen);
  if (PhysicalItem* victim = pen->Victim.Get())
    victim->gameObject()->SendMessage(kUnstabbedMessage,
                                      Stabbing{pen->Stabber, pen->Victim, pen->GetDirection(), pen->GetPoint()});
  // Cleared before the joint is changed, so a break callback that follows does not undo the
  // collisions a second time.
  pen->Active = false;
  if (SliderJoint2D* joint = pen->Joint.Get()) {
    joint->SetBreakForce(0);
    joint->SetBreakTorque(0);
    joint->SetUseLimits(false);
    joint->SetUseMotor(false);
    UndoPenetrationNoCollision(*pen);
    // A released joint goes at once, as a break under load would take it.
    ForgetVictim(*pen);
    Destroy(joint);
  }
}

void PhysicalItem::UndoPenetrationNoCollision(Penetration& pen) {
  PhysicalItem* stabber = pen.Stabber.Get();
  Collider2D* c0 = stabber ? stabber->StabCollider() : nullptr;
  for (const auto& ref : pen.RelevantColliders) {
    Collider2D* k = ref.Get();
    if (!k) continue;
    IgnoreCollisionStackController::IgnoreCollisionSubstituteMethod(k, c0, false);
    if (stabber) {
      auto& ignored = stabber->ignoredColliders;
      auto it = std::find(ignored.begin(), ignored.end(), ref);
      if (it != ignored.end()) ignored.erase(it);
    }
  }
}

void PhysicalItem::ForgetVictim(Penetration& pen) {
  PhysicalItem* victim = pen.Victim.Get();
  if (!victim) return;
  auto& list = victim->victimPenetrations;
  // Presence in the victim's list marks the stab as still counted, so a repeated call cannot lower
  // the wound count twice.
  auto it = std::find_if(list.begin(), list.end(), [&](const PenetrationRef& p) { return p.get() == &pen; });
  if (it == list.end()) return;  // already forgotten
  list.erase(it);
  if (victim->stabWoundCount > 0) victim->stabWoundCount -= 1;
  auto& by = victim->beingStabbedBy;
  // A stabber lodged twice in one victim is listed twice; only one entry goes with this stab.
  auto b = std::find(by.begin(), by.end(), pen.Stabber);
  if (b != by.end()) by.erase(b);
}

// A break under load gets the same cleanup as a release but sends no dislodged or unstabbed
// message. The record stays in the list, which this loop is walking, until LateUpdate.
void PhysicalItem::OnJointBreak2D(Joint2D* joint) {
  for (auto& pen : penetrations) {
    if (!pen->Joint || pen->Joint.Get() != joint) continue;
    ForgetVictim(*pen);
    if (pen->Active) {
      pen->Active = false;
      UndoPenetrationNoCollision(*pen);
    }
  }
}

Vec2 PhysicalItem::GetSharpEnd(const SharpAxis& axis) const {
  Vec2 w = WorldAxis(axis);
  Vec2 p = transform()->position();
  // The lower end wins when both are loose: at (2, 0) with axis (1, 0) and a lower limit of -0.5,
  // the result is (1.5, 0).
  if (axis.LooseLowerLimit) return p + w * axis.LowerLimit;
  if (axis.LooseUpperLimit) return p + w * axis.UpperLimit;
  Log::Error("Attempt to get sharp end on an object with no sharp ends...");
  return {};
}

ENGINE_REGISTER_COMPONENT(PhysicalItem);

}  // namespace game
