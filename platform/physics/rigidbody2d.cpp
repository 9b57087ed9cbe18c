/*
 * Ties a component to a Box2D body that exists from OnEnable to OnDisable, with data_ set for just
 * that time. Settings stay in fields and are copied to the body when there is one. Velocities live
 * in the body while it exists and return to the fields when it is destroyed, so enabling again
 * resumes the motion. Changes of type or constraints go through ApplyConstraints first and
 * RefreshMass second, because Box2D recomputes mass when the body type or fixed rotation changes.
 */
#include "platform/physics/rigidbody2d.h"

#include <limits>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/internal/physics_world.h"
#include "platform/serial/type_registry.h"

namespace engine {
using namespace physics;

ENGINE_REGISTER_COMPONENT(Rigidbody2D);

namespace {
b2BodyType ToBodyType(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::CreateBody() {
  if (data_) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  data_ = std::make_unique<BodyData>();
  data_->transform = transform();
  data_->rigidbody = this;
  Affine2D m = transform()->localToWorldMatrix();
  b2BodyDef def;
  def.type = ToBodyType(bodyType_);
  def.position.Set(m.tx, m.ty);
  // The angle comes from the matrix's second axis, so mirroring in x does not alter it. A quarter
  // turn has c = -1 and d = 0, and atan2(1, 0) is 90 degrees.
  def.angle = std::atan2(-m.c, m.d);
  def.linearVelocity = physics::ToB2(velocity_);
  def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.enabled = simulated_;
  def.allowSleep = sleepMode != RigidbodySleepMode2D::NeverSleep;
  def.awake = sleepMode != RigidbodySleepMode2D::StartAsleep;
  def.bullet = collisionDetectionMode == CollisionDetectionMode2D::Continuous;
  // The body keeps a raw pointer to its BodyData, so the data must stay at this address until the
  // body is destroyed.
  def.userData.pointer = reinterpret_cast<uintptr_t>(data_.get());
  data_->body = w.World().CreateBody(&def);
  data_->poseHash = PoseHash(transform(), &data_->depth);
  w.AddBody(data_.get());
  ApplyConstraints();
  // Colliders here and below that were static or attached higher up move to this body.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>()) c->Reattach();
  // Comes after the colliders have been reattached, since the mass is computed from the shapes on
  // the body.
  RefreshMass();
}

void Rigidbody2D::DestroyBody() {
  if (!data_) return;
  // Emptying data_ first makes this component count as having no body by the time the colliders
  // are reattached below.
  std::unique_ptr<BodyData> d = std::move(data_);
  if (d->body) {
    velocity_ = FromB2(d->body->GetLinearVelocity());
    angularVelocity_ = d->body->GetAngularVelocity() * Mathf::Rad2Deg;
  }
  // A copy, so the loops do not depend on what happens to the body's own list while shapes are
  // destroyed and colliders reattached.
  std::vector<Collider2D*> colliders = d->colliders;
  for (Collider2D* c : colliders) c->DestroyShapes();
  // When no world exists any more, the Box2D objects are left alone and only the BodyData is
  // freed.
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->RemoveBody(d.get());
    if (d->body) {
      // The joint goes first: destroying a body also destroys the joints attached to it, which
      // would leave this pointer dangling.
      if (d->constraintJoint) w->World().DestroyJoint(d->constraintJoint);
      w->World().DestroyBody(d->body);
    }
  }
  // Left without a body, the colliders become static (or join a body higher up).
  for (Collider2D* c : colliders) c->Reattach();
}

// Starts over on every call: the old joint is removed, then the body type and at most one new
// joint to the ground body are chosen from the flags. A joint is needed only when a dynamic body
// has one or both position axes frozen but is not fully frozen.
void Rigidbody2D::ApplyConstraints() {
  if (!data_ || !data_->body) return;
  b2Body* body = data_->body;
  b2World& world = PhysicsWorld::Get().World();
  if (data_->constraintJoint) {
    world.DestroyJoint(data_->constraintJoint);
    data_->constraintJoint = nullptr;
  }
  bool dynamic = bodyType_ == RigidbodyType2D::Dynamic;
  bool fx = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionX);
  bool fy = HasFlag(constraints_, RigidbodyConstraints2D::FreezePositionY);
  bool fr = HasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation);
  // A fully frozen dynamic body acts as an immovable (kinematic) one.
  b2BodyType type = dynamic && fx && fy && fr ? b2_kinematicBody : ToBodyType(bodyType_);
  if (body->GetType() != type) body->SetType(type);
  if (type == b2_kinematicBody && dynamic) {
    // A kinematic body keeps moving at its velocity, so any left from before would make the frozen
    // body drift.
    body->SetLinearVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  body->SetFixedRotation(fr);
  if (!dynamic || type != b2_dynamicBody || !(fx || fy)) return;
  b2Body* ground = PhysicsWorld::Get().Ground();
  b2Vec2 p = body->GetPosition();
  // Rotation must be free here, as the fully frozen case has become kinematic. A revolute joint
  // pins the point and still lets the body turn.
  if (fx && fy) {
    b2RevoluteJointDef def;
    def.Initialize(ground, body, p);
    data_->constraintJoint = world.CreateJoint(&def);
    return;
  }
  // The axis is the direction left free: freezing x gives (0, 1), so the body can slide only
  // vertically.
  b2Vec2 axis = fx ? b2Vec2(0, 1) : b2Vec2(1, 0);
  // A prismatic joint blocks rotation as well as sideways movement, while a wheel joint leaves
  // rotation free.
  if (fr) {
    b2PrismaticJointDef def;
    def.Initialize(ground, body, p, axis);
    data_->constraintJoint = world.CreateJoint(&def);
  } else {
    b2WheelJointDef def;
    def.Initialize(ground, body, p, axis);
    // With no stiffness or damping the wheel joint's spring is off, and movement along the free
    // axis meets no resistance.
    def.stiffness = 0;
    def.damping = 0;
    data_->constraintJoint = world.CreateJoint(&def);
  }
}

// Recomputes mass from the shapes, then, for a dynamic body without automatic mass, scales the
// result to mass_. The centre of mass stays where the shapes put it.
void Rigidbody2D::RefreshMass() {
  if (!data_ || !data_->body) return;
  b2Body* body = data_->body;
  body->ResetMassData();
  if (useAutoMass_ || body->GetType() != b2_dynamicBody) return;
  b2MassData md;
  body->GetMassData(&md);
  float m = std::max(mass_, 1e-4f);
  if (md.mass > 0) {
    // Box2D gives inertia about the body origin, but only the part about the centre of mass scales
    // with mass in place. With mass 2, inertia 5 and the centre 1 away, that part is 3; a new mass
    // of 4 gives 3 * 2 + 4 * 1 = 10.
    float centreInertia = md.I - md.mass * b2Dot(md.center, md.center);
    md.I = centreInertia * (m / md.mass) + m * b2Dot(md.center, md.center);
  }
  md.mass = m;
  body->SetMassData(&md);
}

// ---- settings ----

void Rigidbody2D::SetBodyType(RigidbodyType2D t) {
  if (bodyType_ == t) return;
  bodyType_ = t;
  if (!data_) return;
  // This also switches the body's type, so a fully frozen body turned dynamic becomes kinematic in
  // Box2D.
  ApplyConstraints();
  RefreshMass();
  if (t != RigidbodyType2D::Static) data_->body->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool s) {
  simulated_ = s;
  if (data_) data_->body->SetEnabled(s);
}

// The computed mass is reported only for a dynamic body with automatic mass; otherwise the stored
// value is returned, even if the body itself has no mass.
float Rigidbody2D::mass() const {
  if (useAutoMass_ && data_ && data_->body->GetType() == b2_dynamicBody) return data_->body->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float m) {
  mass_ = std::max(m, 1e-4f);
  RefreshMass();
}

void Rigidbody2D::SetUseAutoMass(bool a) {
  useAutoMass_ = a;
  RefreshMass();
}

float Rigidbody2D::inertia() const {
  if (!data_) return 0;
  b2Vec2 c = data_->body->GetLocalCenter();
  // Moves the inertia from the body origin to the centre of mass, the reverse of the last term in
  // RefreshMass.
  return data_->body->GetInertia() - data_->body->GetMass() * b2Dot(c, c);
}

Vec2 Rigidbody2D::centerOfMass() const {
  if (!data_) return {};
  return transform()->InverseTransformPoint(worldCenterOfMass());
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return data_ ? FromB2(data_->body->GetWorldCenter()) : Vec2(transform()->position());
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  if (data_) data_->body->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (data_) data_->body->SetAngularDamping(d);
}

void Rigidbody2D::SetGravityScale(float g) {
  gravityScale_ = g;
  if (data_) {
    data_->body->SetGravityScale(g);
    data_->body->SetAwake(true);
  }
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
  if (constraints_ == c) return;
  constraints_ = c;
  ApplyConstraints();
  RefreshMass();
  if (data_ && bodyType_ != RigidbodyType2D::Static) data_->body->SetAwake(true);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
  int c = static_cast<int>(constraints_);
  int bit = static_cast<int>(RigidbodyConstraints2D::FreezeRotation);
  // Only the rotation bit changes, so frozen position axes stay frozen.
  SetConstraints(static_cast<RigidbodyConstraints2D>(f ? c | bit : c & ~bit));
}

// ---- pose and motion ----

Vec2 Rigidbody2D::position() const {
  return data_ ? FromB2(data_->body->GetPosition()) : Vec2(transform()->position());
}

float Rigidbody2D::rotation() const {
  return data_ ? data_->body->GetAngle() * Mathf::Rad2Deg : transform()->rotation();
}

void Rigidbody2D::SetPosition(Vec2 p) {
  Transform* t = transform();
  // Transform and body are both written at once, and z is kept because the body has none.
  t->SetPosition({p.x, p.y, t->position().z});
  if (!data_) return;
  data_->body->SetTransform(physics::ToB2(p), data_->body->GetAngle());
  data_->poseHash = PoseHash(t);
  // The constraint joint is anchored where the body stood when it was made; without a new one it
  // would pull the body back to the old place.
  ApplyConstraints();
}

void Rigidbody2D::SetRotation(float degrees) {
  transform()->SetRotation(degrees);
  if (!data_) return;
  data_->body->SetTransform(data_->body->GetPosition(), degrees * Mathf::Deg2Rad);
  data_->poseHash = PoseHash(transform());
}

// Only records the target and registers the body with the world; the pose is unchanged on return.
// A second call before the target is used replaces it, and without a body the request is dropped.
void Rigidbody2D::MovePosition(Vec2 p) {
  if (!data_) return;
  data_->movePosition = true;
  data_->moveTarget = physics::ToB2(p);
  PhysicsWorld::Get().AddMover(data_.get());
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!data_) return;
  data_->moveRotation = true;
  // Both rotation moves share moveRotation, so this flag decides which one applies and the latest
  // call wins.
  data_->moveToward = false;
  data_->moveAngle = degrees * Mathf::Deg2Rad;
  PhysicsWorld::Get().AddMover(data_.get());
}

void Rigidbody2D::MoveRotationToward(float targetDegrees, float share) {
  if (!data_) return;
  data_->moveRotation = true;
  data_->moveToward = true;
  data_->moveTargetDegrees = targetDegrees;
  data_->moveShare = share;
  PhysicsWorld::Get().AddMover(data_.get());
}

Vec2 Rigidbody2D::velocityBeforeStep() const { return data_ ? FromB2(data_->velocityBeforeStep) : velocity_; }

Vec2 Rigidbody2D::velocity() const { return data_ ? FromB2(data_->body->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  // A fully frozen body is kinematic, and a velocity would carry it along despite the constraints.
  if (data_ && constraints_ == RigidbodyConstraints2D::FreezeAll && bodyType_ == RigidbodyType2D::Dynamic) return;
  if (data_) data_->body->SetLinearVelocity(physics::ToB2(v));
  else velocity_ = v;
}

float Rigidbody2D::angularVelocity() const {
  return data_ ? data_->body->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  // Fixed rotation stops torques from turning the body, but a velocity set directly would still
  // turn it.
  if (data_ && freezeRotation()) return;
  if (data_) data_->body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
  else angularVelocity_ = degreesPerSecond;
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
  // Without a body the stored linear velocity is returned and any spin is ignored.
  return data_ ? FromB2(data_->body->GetLinearVelocityFromWorldPoint(physics::ToB2(worldPoint))) : velocity_;
}

Vec2 Rigidbody2D::GetRelativePointVelocity(Vec2 localPoint) const {
  return GetPointVelocity(transform()->TransformPoint(localPoint));
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!data_) return;
  // An impulse changes the velocity at once, while a force acts over the next step. For mass 2, an
  // impulse of 10 adds 5 m/s; a force of 10 over a 0.02 s step adds 0.1 m/s. Both wake the body.
  if (mode == ForceMode2D::Impulse) data_->body->ApplyLinearImpulseToCenter(physics::ToB2(force), true);
  else data_->body->ApplyForceToCenter(physics::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (!data_) return;
  if (mode == ForceMode2D::Impulse)
    data_->body->ApplyLinearImpulse(physics::ToB2(force), physics::ToB2(worldPoint), true);
  else data_->body->ApplyForce(physics::ToB2(force), physics::ToB2(worldPoint), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
  AddForce(transform()->TransformDirection(localForce), mode);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!data_) return;
  if (mode == ForceMode2D::Impulse) data_->body->ApplyAngularImpulse(torque, true);
  else data_->body->ApplyTorque(torque, true);
}

bool Rigidbody2D::IsAwake() const { return data_ && data_->body->IsAwake(); }
void Rigidbody2D::WakeUp() {
  if (data_) data_->body->SetAwake(true);
}
void Rigidbody2D::Sleep() {
  if (data_) data_->body->SetAwake(false);
}

// A null collider must be stopped here, because BodyTouching is given null when the test is by
// layer mask.
bool Rigidbody2D::IsTouching(const Collider2D* other) const { return other && BodyTouching(this, other, 0); }
bool Rigidbody2D::IsTouchingLayers(uint32_t layerMask) const { return BodyTouching(this, nullptr, layerMask); }

Vec2 Rigidbody2D::ClosestPoint(Vec2 worldPoint) const {
  if (!data_) return worldPoint;
  float best = std::numeric_limits<float>::max();
  Vec2 result = worldPoint;
  // Squared distances are enough for comparing. On a tie the earlier collider wins, and with no
  // colliders the given point is returned.
  for (Collider2D* c : data_->colliders) {
    Vec2 p = c->ClosestPoint(worldPoint);
    float d = (p - worldPoint).SqrMagnitude();
    if (d < best) {
      best = d;
      result = p;
    }
  }
  return result;
}

int Rigidbody2D::GetAttachedColliders(std::vector<Collider2D*>& out) const {
  // Cleared first, so a caller reusing its list gets an empty one when there is no body.
  out.clear();
  if (data_) out = data_->colliders;
  return static_cast<int>(out.size());
}

}  // namespace engine
