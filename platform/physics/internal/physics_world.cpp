#include "platform/physics/internal/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/core/component_changes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"

namespace engine::physics {
namespace {
PhysicsWorld* g_world = nullptr;

constexpr uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h * 0x100000001b3ull;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

Collider2D* Owner(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Whether a body already stands at the pose, to within float rounding of a transform round trip.
bool SamePose(const b2Body* body, b2Vec2 position, float angle) {
  constexpr float kSlack = 1e-5f;  // metres and radians
  b2Vec2 d = body->GetPosition() - position;
  return std::abs(d.x) <= kSlack && std::abs(d.y) <= kSlack && std::abs(body->GetAngle() - angle) <= kSlack;
}

bool Reportable(const Collider2D* c) {
  return c && c->isActiveAndEnabled() && !c->IsDestroyRequested() && !c->gameObject()->IsDestroyRequested();
}

// Calls fn(component) on every enabled component of g that overrides the callback in bit.
template <class Fn> void SendTo(GameObject* g, uint8_t bit, Fn&& fn) {
  if (!g || g->IsDestroyRequested() || !g->activeInHierarchy()) return;
  const auto& comps = g->components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if ((c->PhysicsCallbackMask() & bit) && c->IsEnabled() && !c->IsDestroyRequested()) fn(c);
  }
}

// Sends to the collider's object and, when different, to its body's object; skips an object whose
// components do not take the callback.
template <class Fn> void SendToColliderOwners(Collider2D* self, uint8_t bit, Fn&& fn) {
  Ref<Collider2D> keep(self);
  GameObject* own = self->gameObject();
  Rigidbody2D* rb = self->attachedRigidbody();
  GameObject* bodyObject = rb ? rb->gameObject() : nullptr;
  PhysicsWorld::ReceiverMask(self);
  if (self->Data()->receiverMaskSelf & bit) SendTo(own, bit, fn);
  if (!bodyObject || bodyObject == own || !keep) return;
  PhysicsWorld::ReceiverMask(self);  // the first callbacks may have changed the components
  if (self->Data()->receiverMaskBody & bit) SendTo(bodyObject, bit, fn);
}

// The per-body passes wait on memory. Each asks, a few bodies ahead, for the body's record, then (once the
// record has had time to arrive) for its Box2D body and, when asked, its transform's pose and the
// record's second line.
enum : uint8_t { kAheadPose = 1, kAheadNested = 2 };
void PrefetchAhead(const std::vector<BodyData*>& list, size_t i, uint8_t parts) {
  const size_t n = list.size();
  if (i + 16 < n) {
    __builtin_prefetch(list[i + 16]);
    if (parts & kAheadNested) __builtin_prefetch(&list[i + 16]->nestedColliders);
  }
  if (i + 8 < n) {
    const BodyData* b = list[i + 8];
    if (parts & kAheadPose) b->transform->PrefetchPose();
    __builtin_prefetch(b->body);
  }
}
}  // namespace

uint64_t ExtendPoseHash(uint64_t parentHash, const Transform* t) {
  return Mix(Mix(parentHash, reinterpret_cast<uintptr_t>(t)), t->ChangeCount());
}

uint64_t PoseHash(const Transform* t, int* depth) {
  if (!t) {
    if (depth) *depth = 0;
    return 1469598103934665603ull;
  }
  int d = 0;
  uint64_t h = ExtendPoseHash(PoseHash(t->parent(), &d), t);
  if (depth) *depth = d + 1;
  return h;
}

uint64_t ChainHash(const Transform* t, const Transform* stop) {
  uint64_t h = 1469598103934665603ull;
  for (; t && t != stop; t = t->parent()) h = Mix(Mix(h, reinterpret_cast<uintptr_t>(t)), t->ChangeCount());
  return h;
}

Affine2D BodyFrame(const Transform* t) {
  Affine2D m = t->localToWorldMatrix();
  float degrees = std::atan2(-m.c, m.d) * Mathf::Rad2Deg;
  return Affine2D::TRS({m.tx, m.ty}, degrees, {1, 1});
}

// ---- lifetime ----

PhysicsWorld::PhysicsWorld() : world_(b2Vec2(0, -9.81f)) {
  world_.SetContactFilter(this);
  world_.SetContactListener(this);
  world_.SetDestructionListener(this);
  world_.SetContinuousPhysics(false);  // continuous_ sweeps the bodies that need it
  b2BodyDef def;
  ground_ = world_.CreateBody(&def);
  layerMasks_ = Physics2D::DefaultLayerCollisionMatrix();
  bodies_.reserve(256);
  events_.reserve(64);
  stays_.reserve(64);
  begun_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
  if (!g_world) {
    g_world = new PhysicsWorld();
    g_world->systemToken_ = Engine::AddSystem(EnginePhase::PhysicsStep, [] {
      if (g_world) g_world->Step(Time::fixedDeltaTime);
    });
    static bool hooked = false;
    if (!hooked) {
      hooked = true;
      Engine::OnReset().Add([] { PhysicsWorld::Reset(); });
    }
  }
  return *g_world;
}

PhysicsWorld* PhysicsWorld::Current() { return g_world; }

void PhysicsWorld::Reset() {
  if (!g_world) return;
  PhysicsWorld* w = g_world;
  g_world = nullptr;
  Engine::RemoveSystem(w->systemToken_);
  // Components that outlive the reset (objects outside the scene) must not keep Box2D pointers.
  for (BodyData* b : w->bodies_) {
    b->body = nullptr;
    b->constraintJoint = nullptr;
    b->index = -1;
    for (Collider2D* c : b->colliders) c->Data()->fixtures.clear();
  }
  for (b2Joint* j = w->world_.GetJointList(); j; j = j->GetNext())
    if (auto* joint = reinterpret_cast<Joint2D*>(j->GetUserData().pointer)) joint->Data()->joint = nullptr;
  delete w;
}

// ---- bodies and joints ----

void PhysicsWorld::AddBody(BodyData* b) {
  b->index = static_cast<int>(bodies_.size());
  bodies_.push_back(b);
  if (b->transform) b->transform->AddPhysicsUsers(1);
  bodyOrderDirty_ = true;
  stayListenersDirty_ = true;
  if (b->body && b->body->IsBullet()) continuous_.Add(b->body);
}

void PhysicsWorld::RemoveBody(BodyData* b) {
  if (b->index < 0) return;
  if (b->transform) b->transform->AddPhysicsUsers(-1);
  if (b->body && b->body->IsBullet()) continuous_.Remove(b->body);
  BodyData* last = bodies_.back();
  bodies_[b->index] = last;
  last->index = b->index;
  bodies_.pop_back();
  b->index = -1;
  bodyOrderDirty_ = true;
  stayListenersDirty_ = true;
  if (b->inMovers) std::erase(movers_, b);
  b->inMovers = false;
}

void PhysicsWorld::AddMover(BodyData* b) {
  if (b->inMovers) return;
  b->inMovers = true;
  movers_.push_back(b);
}

void PhysicsWorld::QueueJoint(Joint2D* j) {
  JointData* d = j->Data();
  if (d->pending) return;
  d->pending = true;
  pendingJoints_.emplace_back(j);
}

void PhysicsWorld::BuildPendingJoints() {
  if (pendingJoints_.empty()) return;
  std::swap(pendingJoints_, buildScratch_);
  for (auto& r : buildScratch_) {
    Joint2D* j = r.Get();
    if (!j) continue;
    j->Data()->pending = false;
    if (j->EnsureBuilt() || !j->isActiveAndEnabled() || j->Data()->broken) continue;
    QueueJoint(j);  // still waiting for a body
  }
  buildScratch_.clear();
}

void PhysicsWorld::SetBreakable(Joint2D* j, bool breakable) {
  JointData* d = j->Data();
  if (breakable) {
    Breakable entry{j, d->joint, j->breakForce(), j->breakTorque()};
    if (d->breakIndex >= 0) {
      breakable_[d->breakIndex] = entry;
      return;
    }
    d->breakIndex = static_cast<int>(breakable_.size());
    breakable_.push_back(entry);
    return;
  }
  if (d->breakIndex < 0) return;
  Breakable last = breakable_.back();
  breakable_[d->breakIndex] = last;
  last.owner->Data()->breakIndex = d->breakIndex;
  breakable_.pop_back();
  d->breakIndex = -1;
}

void PhysicsWorld::SayGoodbye(b2Joint* j) {
  auto* joint = reinterpret_cast<Joint2D*>(j->GetUserData().pointer);
  if (!joint) {  // a body's constraint pin
    auto* b = reinterpret_cast<BodyData*>(j->GetBodyB()->GetUserData().pointer);
    if (b && b->constraintJoint == j) b->constraintJoint = nullptr;
    return;
  }
  joint->Data()->joint = nullptr;
  SetBreakable(joint, false);
  if (joint->isActiveAndEnabled()) QueueJoint(joint);
}

// ---- filtering ----

bool PhysicsWorld::IsIgnored(uint32_t a, uint32_t b) const { return ignoredPairs_.count(PairKey(a, b)) != 0; }

void PhysicsWorld::SetIgnored(Collider2D* a, Collider2D* b, bool ignore) {
  if (!a || !b || a == b) return;
  ColliderData* da = a->Data();
  ColliderData* db = b->Data();
  uint64_t key = PairKey(da->id, db->id);
  if (ignore) {
    if (!ignoredPairs_.insert(key).second) return;
    da->ignored.push_back(db->id);
    db->ignored.push_back(da->id);
  } else {
    if (!ignoredPairs_.erase(key)) return;
    std::erase(da->ignored, db->id);
    std::erase(db->ignored, da->id);
  }
  for (b2Fixture* f : da->fixtures) f->Refilter();
  for (b2Fixture* f : db->fixtures) f->Refilter();
}

void PhysicsWorld::ForgetCollider(Collider2D* c) {
  ColliderData* d = c->Data();
  for (uint32_t other : d->ignored) ignoredPairs_.erase(PairKey(d->id, other));
  d->ignored.clear();
}

void PhysicsWorld::RefilterAll() {
  for (b2Body* b = world_.GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  Collider2D* a = Owner(fa);
  Collider2D* b = Owner(fb);
  if (!a || !b) return true;
  int la = a->gameObject()->layer & 31, lb = b->gameObject()->layer & 31;
  if (!(layerMasks_[la] & (1u << lb))) return false;
  return ignoredPairs_.empty() || !IsIgnored(a->Data()->id, b->Data()->id);
}

uint8_t PhysicsWorld::ReceiverMask(Collider2D* c) {
  ColliderData* d = c->Data();
  BodyData* body = d->attached;
  uint64_t changes = ComponentChangeCount();
  if (changes == d->receiverChanges && body == d->receiverBody) return d->receiverMask;
  GameObject* own = c->gameObject();
  GameObject* bodyObject = body && body->rigidbody ? body->rigidbody->gameObject() : nullptr;
  uint8_t self = 0, other = 0;
  for (auto& comp : own->components()) self |= comp->PhysicsCallbackMask();
  if (bodyObject && bodyObject != own)
    for (auto& comp : bodyObject->components()) other |= comp->PhysicsCallbackMask();
  d->receiverMaskSelf = self;
  d->receiverMaskBody = other;
  d->receiverMask = self | other;
  d->receiverChanges = changes;
  d->receiverBody = body;
  return d->receiverMask;
}

// ---- contacts ----

void PhysicsWorld::BeginContact(b2Contact* c) {
  if (!inStep_) return;
  begun_.push_back(c);
  Collider2D* a = Owner(c->GetFixtureA());
  Collider2D* b = Owner(c->GetFixtureB());
  if (!a || !b) return;
  bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  uint8_t bit = trigger ? kTriggerEnter : kCollisionEnter;
  if (!((ReceiverMask(a) | ReceiverMask(b)) & bit)) return;
  ContactEvent& e = events_.emplace_back();
  e.kind = trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
  e.a = a;
  e.b = b;
  e.contact = c;
  if (!trigger) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    b2Body* ba = c->GetFixtureA()->GetBody();
    b2Body* bb = c->GetFixtureB()->GetBody();
    b2Vec2 p = c->GetManifold()->pointCount > 0 ? wm.points[0] : ba->GetWorldCenter();
    e.relativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p));
  }
}

void PhysicsWorld::EndContact(b2Contact* c) {
  if (!inStep_) return;
  if (sweepStep_)  // a contact that began in the step may end in the sweep's step: keep no pointer to it
    for (ContactEvent& e : events_)
      if (e.contact == c) e.contact = nullptr;
  Collider2D* a = Owner(c->GetFixtureA());
  Collider2D* b = Owner(c->GetFixtureB());
  if (!a || !b) return;
  bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
  uint8_t bit = trigger ? kTriggerExit : kCollisionExit;
  if (!((ReceiverMask(a) | ReceiverMask(b)) & bit)) return;
  ContactEvent& e = events_.emplace_back();
  e.kind = trigger ? EventKind::TriggerExit : EventKind::CollisionExit;
  e.a = a;
  e.b = b;
}

void PhysicsWorld::FillPoints(b2Contact* c, ContactEvent& e) const {
  const b2Manifold* m = c->GetManifold();
  b2WorldManifold wm;
  c->GetWorldManifold(&wm);
  e.pointCount = std::min(m->pointCount, Collision2D::kMaxContacts);
  for (int i = 0; i < e.pointCount; ++i) {
    ContactPoint2D& p = e.points[i];
    p.point = FromB2(wm.points[i]);
    p.normal = FromB2(wm.normal);
    p.normalImpulse = std::max(p.normalImpulse, m->points[i].normalImpulse);
    if (m->points[i].tangentImpulse != 0) p.tangentImpulse = m->points[i].tangentImpulse;
    p.separation = wm.separations[i];
  }
}

void PhysicsWorld::FindStayListeners() {
  stayListeners_.clear();
  constexpr uint8_t kStays = kCollisionStay | kTriggerStay;
  for (BodyData* body : bodies_)
    for (Collider2D* c : body->colliders)
      if (ReceiverMask(c) & kStays) stayListeners_.push_back({body, c});
  stayListenersDirty_ = false;
  stayListenersComponents_ = ComponentChangeCount();
}

// Walks only the contacts of colliders whose objects take a stay callback. A pair in which both sides
// listen is collected once, from its first fixture's side.
void PhysicsWorld::CollectStays() {
  stays_.clear();
  if (stayListenersDirty_ || stayListenersComponents_ != ComponentChangeCount()) FindStayListeners();
  if (stayListeners_.empty()) return;
  std::sort(begun_.begin(), begun_.end());
  for (const StayListener& listener : stayListeners_) {
    BodyData* body = listener.body;
    Collider2D* self = listener.collider;
    if (!body->body) continue;
    b2ContactEdge* first = body->body->GetContactList();
    if (!first) continue;  // touches nothing
    uint8_t mask = ReceiverMask(self);
    for (b2ContactEdge* edge = first; edge; edge = edge->next) {
      b2Contact* c = edge->contact;
      if (!c->IsTouching()) continue;
      Collider2D* a = Owner(c->GetFixtureA());
      Collider2D* b = Owner(c->GetFixtureB());
      if ((a != self && b != self) || !a || !b) continue;  // another collider of this body
      bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
      uint8_t bit = trigger ? kTriggerStay : kCollisionStay;
      if (!(mask & bit)) continue;
      if (self == b && (ReceiverMask(a) & bit)) continue;  // collected from a's side
      if (std::binary_search(begun_.begin(), begun_.end(), c)) continue;
      ContactEvent& e = stays_.emplace_back();
      e.kind = trigger ? EventKind::TriggerStay : EventKind::CollisionStay;
      e.a = a;
      e.b = b;
      if (!trigger) {
        FillPoints(c, e);
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        b2Vec2 p = e.pointCount > 0 ? ToB2(e.points[0].point) : ba->GetWorldCenter();
        e.relativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p));
      }
    }
  }
}

void PhysicsWorld::DeliverCollision(const ContactEvent& e, bool sideA, uint8_t bit) {
  Collider2D* self = sideA ? e.a.Get() : e.b.Get();
  Collider2D* other = sideA ? e.b.Get() : e.a.Get();
  if (!Reportable(self) || !Reportable(other)) return;
  Collision2D col;
  col.collider = other;
  col.otherCollider = self;
  col.rigidbody = other->attachedRigidbody();
  col.otherRigidbody = self->attachedRigidbody();
  col.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
  col.contactCount = e.pointCount;
  for (int i = 0; i < e.pointCount; ++i) {
    col.contacts[i] = e.points[i];
    if (sideA) col.contacts[i].normal = -e.points[i].normal;  // Box2D's normal points from A to B
  }
  SendToColliderOwners(self, bit, [&](Component* c) {
    switch (bit) {
      case kCollisionEnter: c->OnCollisionEnter2D(col); break;
      case kCollisionStay: c->OnCollisionStay2D(col); break;
      default: c->OnCollisionExit2D(col); break;
    }
  });
}

void PhysicsWorld::DeliverTrigger(const ContactEvent& e, bool sideA, uint8_t bit) {
  Collider2D* self = sideA ? e.a.Get() : e.b.Get();
  Collider2D* other = sideA ? e.b.Get() : e.a.Get();
  if (!Reportable(self) || !Reportable(other)) return;
  SendToColliderOwners(self, bit, [&](Component* c) {
    switch (bit) {
      case kTriggerEnter: c->OnTriggerEnter2D(other); break;
      case kTriggerStay: c->OnTriggerStay2D(other); break;
      default: c->OnTriggerExit2D(other); break;
    }
  });
}

void PhysicsWorld::DeliverEvent(const ContactEvent& e) {
  switch (e.kind) {
    case EventKind::CollisionEnter:
      DeliverCollision(e, true, kCollisionEnter);
      DeliverCollision(e, false, kCollisionEnter);
      break;
    case EventKind::CollisionStay:
      DeliverCollision(e, true, kCollisionStay);
      DeliverCollision(e, false, kCollisionStay);
      break;
    case EventKind::CollisionExit:
      DeliverCollision(e, true, kCollisionExit);
      DeliverCollision(e, false, kCollisionExit);
      break;
    case EventKind::TriggerEnter:
      DeliverTrigger(e, true, kTriggerEnter);
      DeliverTrigger(e, false, kTriggerEnter);
      break;
    case EventKind::TriggerStay:
      DeliverTrigger(e, true, kTriggerStay);
      DeliverTrigger(e, false, kTriggerStay);
      break;
    case EventKind::TriggerExit:
      DeliverTrigger(e, true, kTriggerExit);
      DeliverTrigger(e, false, kTriggerExit);
      break;
  }
}

// ---- joint breaks ----

void PhysicsWorld::FindBreaks(float dt) {
  breaking_.clear();
  float inv = 1.f / dt;
  for (const Breakable& e : breakable_) {
    b2Joint* raw = e.joint;
    if (!raw) continue;
    b2Vec2 force = raw->GetReactionForce(inv);
    // The torque is read only when it can break the joint.
    bool torqueBreaks = e.breakTorque < Mathf::Infinity && std::abs(raw->GetReactionTorque(inv)) > e.breakTorque;
    float f = force.Length();
    if (f <= e.breakForce && !torqueBreaks) continue;
    // A breaking joint passes on at most breakForce for the step; the rest goes back on the bodies.
    b2Vec2 excess = f > e.breakForce ? (dt * (1 - e.breakForce / f)) * force : b2Vec2(0, 0);
    breaking_.push_back({e.owner, raw, excess});
  }
}

void PhysicsWorld::BreakJoints() {
  broken_.clear();
  for (const Breaking& e : breaking_) {
    broken_.emplace_back(e.owner);
    if (e.excess.x != 0 || e.excess.y != 0) {
      e.joint->GetBodyB()->ApplyLinearImpulse(-e.excess, e.joint->GetAnchorB(), true);
      e.joint->GetBodyA()->ApplyLinearImpulse(e.excess, e.joint->GetAnchorA(), true);
    }
  }
  for (auto& r : broken_) {
    r->Data()->broken = true;
    r->DestroyJoint();
  }
}

// ---- transforms ----

void PhysicsWorld::PushTransforms() {
  // Nothing moved since the write-back: every pose hash still holds.
  if (Transform::PhysicsEpoch() == syncedEpoch_ && !staticChildren_) return;
  // Bodies in a row often share a parent (a character's segments): its hash is computed once. The
  // pass changes no transform, so a parent's hash holds for the whole pass.
  const Transform* parent = nullptr;
  uint64_t parentHash = PoseHash(nullptr);
  int parentDepth = 0;
  const size_t n = bodies_.size();
  for (size_t i = 0; i < n; ++i) {
    PrefetchAhead(bodies_, i, kAheadPose | kAheadNested);
    BodyData* b = bodies_[i];
    if (b->transform->parent() != parent) {
      parent = b->transform->parent();
      parentHash = PoseHash(parent, &parentDepth);
    }
    int depth = parentDepth + 1;
    uint64_t h = ExtendPoseHash(parentHash, b->transform);
    if (h == b->poseHash) {
      for (Collider2D* c : b->nestedColliders)
        if (ChainHash(c->transform(), b->transform) != c->Data()->chainHash) c->Rebuild();
      continue;
    }
    b->poseHash = h;
    if (depth != b->depth) {
      b->depth = depth;
      bodyOrderDirty_ = true;
    }
    Affine2D m = b->transform->localToWorldMatrix();
    float angle = std::atan2(-m.c, m.d);
    float current = b->body->GetAngle();
    angle += std::round((current - angle) / (2 * b2_pi)) * 2 * b2_pi;  // keep the angle continuous
    // A transform written without moving in the world (a parent moved and the child put back where it
    // was, as a character's root following its body) neither teleports nor wakes the body.
    if (!SamePose(b->body, {m.tx, m.ty}, angle)) {
      b->body->SetTransform({m.tx, m.ty}, angle);
      if (b->body->GetType() != b2_staticBody) b->body->SetAwake(true);
      if (b->rigidbody) b->rigidbody->ApplyConstraints();
    }
    for (size_t i = 0; i < b->colliders.size(); ++i) b->colliders[i]->RebuildIfShapeChanged();
  }
}

void PhysicsWorld::RecordVelocities() {
  const size_t n = bodies_.size();
  for (size_t i = 0; i < n; ++i) {
    PrefetchAhead(bodies_, i, 0);
    BodyData* b = bodies_[i];
    if (b->rigidbody) b->velocityBeforeStep = b->body->GetLinearVelocity();
  }
}

void PhysicsWorld::ApplyMoves(float dt) {
  const size_t n = movers_.size();
  for (size_t i = 0; i < n; ++i) {
    PrefetchAhead(movers_, i, 0);
    BodyData* b = movers_[i];
    b2Body* body = b->body;
    b->savedAngularVelocity = body->GetAngularVelocity();
    if (b->movePosition) body->SetLinearVelocity((1.f / dt) * (b->moveTarget - body->GetPosition()));
    if (b->moveRotation) {
      float angle = body->GetAngle();
      if (b->moveToward)
        b->moveAngle = Mathf::LerpAngle(angle * Mathf::Rad2Deg, b->moveTargetDegrees, b->moveShare) * Mathf::Deg2Rad;
      body->SetAngularVelocity((b->moveAngle - angle) / dt);
    }
    body->SetAwake(true);
  }
}

namespace {
// World frame and pose hash of the parent shared by the bodies written back in a row (a character's
// segments). Valid while that parent is unchanged: the write-back runs parents first, so nothing above a
// parent is written after its children.
struct ParentFrame {
  const Transform* parent = nullptr;
  uint32_t changeCount = 0;
  Affine2D inverse;  // world → parent local
  uint64_t hash = 0;
  // A frame that only turns (no scale, no mirror) subtracts its rotation from a world rotation.
  bool turnsOnly = false;
  float degrees = 0;
  void Use(const Transform* p) {
    if (p == parent && p->ChangeCount() == changeCount) return;
    parent = p;
    changeCount = p->ChangeCount();
    Affine2D m = p->localToWorldMatrix();
    inverse = m.Inverse();
    hash = PoseHash(p);
    constexpr float kEps = 1e-6f;
    turnsOnly =
        std::abs(m.a - m.d) <= kEps && std::abs(m.b + m.c) <= kEps && std::abs(m.a * m.a + m.b * m.b - 1) <= kEps;
    degrees = std::atan2(-m.c, m.d) * Mathf::Rad2Deg;
  }
  // Local rotation (degrees, -180..180) of a child whose world rotation is worldDegrees.
  float LocalRotation(float worldDegrees) const {
    if (turnsOnly) return std::remainder(worldDegrees - degrees, 360.f);
    float r = worldDegrees * Mathf::Deg2Rad;
    Vec2 up = inverse.MultiplyVector({-std::sin(r), std::cos(r)});
    return std::atan2(-up.x, up.y) * Mathf::Rad2Deg;
  }
};
}  // namespace

void PhysicsWorld::FinishMove(BodyData* b) {
  b2Body* body = b->body;
  b2Vec2 p = b->movePosition ? b->moveTarget : body->GetPosition();
  float a = b->moveRotation ? b->moveAngle : body->GetAngle();
  // A step that ended on the target (a balanced segment at rest) needs no teleport, which would
  // recompute every fixture's bounds.
  if (!SamePose(body, p, a)) body->SetTransform(p, a);
  // Only the moved quantity gets its velocity back: a rotation move keeps what the step did to the
  // linear velocity (gravity, contacts), and a position move keeps the angular velocity.
  if (b->movePosition) body->SetLinearVelocity(b->velocityBeforeStep);
  if (b->moveRotation) body->SetAngularVelocity(b->savedAngularVelocity);
  b->movePosition = b->moveRotation = false;
  b->inMovers = false;
}

void PhysicsWorld::FinishMovesAndWriteBack() {
  if (bodyOrderDirty_) {  // parents before children, so nested bodies keep their own world pose
    std::stable_sort(bodies_.begin(), bodies_.end(), [](BodyData* x, BodyData* y) { return x->depth < y->depth; });
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->index = static_cast<int>(i);
    bodyOrderDirty_ = false;
    stayListenersDirty_ = true;
  }
  // Moves finish in the same pass as the write-back: each touches only its own body.
  movers_.clear();
  staticChildren_ = false;
  ParentFrame frame;
  const size_t n = bodies_.size();
  for (size_t i = 0; i < n; ++i) {
    PrefetchAhead(bodies_, i, kAheadPose);
    BodyData* b = bodies_[i];
    if (b->inMovers) FinishMove(b);
    b2Body* body = b->body;
    if (body->GetType() == b2_staticBody && (!b->rigidbody || b->rigidbody->bodyType() == RigidbodyType2D::Static)) {
      staticChildren_ |= b->depth > 1;
      continue;
    }
    Transform* t = b->transform;
    Transform* parent = t->parent();
    if (parent) frame.Use(parent);
    if (!body->IsAwake()) {
      if (b->depth <= 1) continue;
      if (ExtendPoseHash(frame.hash, t) == b->poseHash) continue;
    }
    const b2Vec2& pos = body->GetPosition();
    float degrees = body->GetAngle() * Mathf::Rad2Deg;
    if (!parent) {
      t->SetLocalPositionAndRotation({pos.x, pos.y, t->localPosition().z}, degrees);
      b->poseHash = PoseHash(t);
      continue;
    }
    // Transform::SetPosition and SetRotation with the parent's frame computed once; z stays local.
    Vec2 local = frame.inverse.MultiplyPoint({pos.x, pos.y});
    t->SetLocalPositionAndRotation({local.x, local.y, t->localPosition().z}, frame.LocalRotation(degrees));
    b->poseHash = ExtendPoseHash(frame.hash, t);
  }
  syncedEpoch_ = Transform::PhysicsEpoch();
}

// ---- the step ----

void PhysicsWorld::Step(float dt) {
  if (dt <= 0 || Time::timeScale <= 0) return;
  PushTransforms();
  BuildPendingJoints();
  RecordVelocities();
  ApplyMoves(dt);
  events_.clear();
  begun_.clear();
  continuous_.Begin();
  inStep_ = true;
  world_.Step(dt, 8, 3);
  if (continuous_.Finish(world_, *this, dt)) {
    size_t solved = events_.size();
    sweepStep_ = true;
    world_.Step(0, 8, 3);  // the swept bodies' contacts begin in this step
    sweepStep_ = false;
    for (size_t i = solved; i < events_.size(); ++i) {
      ContactEvent& e = events_[i];
      if (e.kind != EventKind::CollisionEnter || !e.contact) continue;
      float impulses[Collision2D::kMaxContacts];
      int n = ImpactImpulses(e.contact, impulses, Collision2D::kMaxContacts);
      for (int p = 0; p < n; ++p) e.points[p].normalImpulse = impulses[p];
    }
  }
  inStep_ = false;
  FindBreaks(dt);  // while the solver's joints are still in the cache
  FinishMovesAndWriteBack();
  for (ContactEvent& e : events_)
    if (e.contact) {
      FillPoints(e.contact, e);
      e.contact = nullptr;
    }
  CollectStays();
  BreakJoints();
  // Callbacks may change the world; everything they read was copied above.
  for (const ContactEvent& e : events_) DeliverEvent(e);
  for (const ContactEvent& e : stays_) DeliverEvent(e);
  for (auto& r : broken_) {
    Joint2D* j = r.Get();
    if (!j) continue;
    SendTo(j->gameObject(), kJointBreak, [j](Component* c) { c->OnJointBreak2D(j); });
    if (r) Engine::Destroy(j);
  }
}

}  // namespace engine::physics
