#include "platform/physics/internal/continuous_sweep.h"

#include <box2d/b2_time_of_impact.h>

#include <algorithm>

namespace engine::physics {
namespace {

// Bodies joined without collideConnected never touch, as in Box2D's own contact filter.
bool JoinedApart(const b2Body* a, const b2Body* b) {
  for (const b2JointEdge* e = a->GetJointList(); e; e = e->next)
    if (e->other == b && !e->joint->GetCollideConnected()) return true;
  return false;
}

// The motion of a body over the step, from the given start to where it is now.
b2Sweep SweepTo(const b2Body* body, b2Vec2 startCenter, float startAngle) {
  b2Sweep s;
  s.localCenter = body->GetLocalCenter();
  s.c0 = startCenter;
  s.a0 = startAngle;
  s.c = body->GetWorldCenter();
  s.a = body->GetAngle();
  s.alpha0 = 0;
  return s;
}

// Earliest time of impact (fraction of the step) of one moving fixture against the fixtures its swept
// box overlaps; 1 when it reaches none of them. Shapes already touching at the start are left to the
// contact solver (a body sliding along the ground keeps sliding).
class FirstTouch : public b2QueryCallback {
 public:
  FirstTouch(b2Fixture* moving, const b2Sweep& sweep, const b2AABB& box, b2ContactFilter& filter, bool staticOnly)
      : moving_(moving), sweep_(sweep), box_(box), filter_(filter), staticOnly_(staticOnly) {}
  float t = 1;

  bool ReportFixture(b2Fixture* other) override {
    b2Body* otherBody = other->GetBody();
    b2Body* body = moving_->GetBody();
    if (otherBody == body || other->IsSensor() || !otherBody->IsEnabled()) return true;
    if (staticOnly_ && otherBody->GetType() == b2_dynamicBody) return true;
    if (JoinedApart(body, otherBody) || !filter_.ShouldCollide(moving_, other)) return true;
    b2Sweep still = SweepTo(otherBody, otherBody->GetWorldCenter(), otherBody->GetAngle());
    for (int32 childB = 0; childB < other->GetShape()->GetChildCount(); ++childB) {
      if (!b2TestOverlap(box_, other->GetAABB(childB))) continue;
      for (int32 childA = 0; childA < moving_->GetShape()->GetChildCount(); ++childA) {
        b2TOIInput in;
        in.proxyA.Set(moving_->GetShape(), childA);
        in.proxyB.Set(other->GetShape(), childB);
        in.sweepA = sweep_;
        in.sweepB = still;
        in.tMax = t;
        b2TOIOutput out;
        b2TimeOfImpact(&out, &in);
        if (out.state == b2TOIOutput::e_touching && out.t > 0) t = std::min(t, out.t);
      }
    }
    return true;
  }

 private:
  b2Fixture* moving_;
  const b2Sweep& sweep_;
  b2AABB box_;
  b2ContactFilter& filter_;
  bool staticOnly_;
};

b2AABB ShapeBox(const b2Fixture* f, const b2Transform& xf) {
  b2AABB box;
  f->GetShape()->ComputeAABB(&box, xf, 0);
  for (int32 i = 1; i < f->GetShape()->GetChildCount(); ++i) {
    b2AABB child;
    f->GetShape()->ComputeAABB(&child, xf, i);
    box.Combine(child);
  }
  return box;
}

// Moves the body back to its first touch along the sweep, if it has one (then true).
bool SweepBody(b2World& world, b2ContactFilter& filter, b2Body* body, const b2Sweep& sweep, bool staticOnly) {
  b2Transform start;
  sweep.GetTransform(&start, 0);
  float t = 1;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    if (f->IsSensor()) continue;
    b2AABB box = ShapeBox(f, start);
    box.Combine(ShapeBox(f, body->GetTransform()));
    FirstTouch touch(f, sweep, box, filter, staticOnly);
    touch.t = t;
    world.QueryAABB(&touch, box);
    t = touch.t;
  }
  if (t >= 1) return false;
  b2Transform at;
  sweep.GetTransform(&at, t);
  body->SetTransform(at.p, sweep.a0 + t * (sweep.a - sweep.a0));
  return true;
}

float InverseMass(const b2Body* b) { return b->GetType() == b2_dynamicBody && b->GetMass() > 0 ? 1 / b->GetMass() : 0; }

float InverseInertia(const b2Body* b) {
  if (b->GetType() != b2_dynamicBody || b->IsFixedRotation()) return 0;
  float centred = b->GetInertia() - b->GetMass() * b2Dot(b->GetLocalCenter(), b->GetLocalCenter());
  return centred > 0 ? 1 / centred : 0;
}

}  // namespace

int ImpactImpulses(b2Contact* contact, float* out, int max) {
  const b2Body* a = contact->GetFixtureA()->GetBody();
  const b2Body* b = contact->GetFixtureB()->GetBody();
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int n = std::min(contact->GetManifold()->pointCount, max);
  float massA = InverseMass(a), massB = InverseMass(b), turnA = InverseInertia(a), turnB = InverseInertia(b);
  for (int i = 0; i < n; ++i) {
    b2Vec2 p = wm.points[i];
    b2Vec2 rA = p - a->GetWorldCenter(), rB = p - b->GetWorldCenter();
    float approach = b2Dot(b->GetLinearVelocityFromWorldPoint(p) - a->GetLinearVelocityFromWorldPoint(p), wm.normal);
    float crossA = b2Cross(rA, wm.normal), crossB = b2Cross(rB, wm.normal);
    float k = massA + massB + turnA * crossA * crossA + turnB * crossB * crossB;
    float bounce = approach < -contact->GetRestitutionThreshold() ? contact->GetRestitution() : 0;
    out[i] = approach < 0 && k > 0 ? -(1 + bounce) * approach / k / static_cast<float>(n) : 0;
  }
  return n;
}

void ContinuousSweep::Add(b2Body* body) { movers_.push_back({body}); }

void ContinuousSweep::Remove(b2Body* body) {
  std::erase_if(movers_, [body](const Mover& m) { return m.body == body; });
}

void ContinuousSweep::Begin() {
  for (Mover& m : movers_) {
    m.moving = m.body->IsAwake() && m.body->IsEnabled() && m.body->GetType() == b2_dynamicBody;
    m.startCenter = m.body->GetWorldCenter();
    m.startAngle = m.body->GetAngle();
  }
}

bool ContinuousSweep::Finish(b2World& world, b2ContactFilter& filter, float dt) {
  bool moved = false;
  for (const Mover& m : movers_)
    if (m.moving) moved |= SweepBody(world, filter, m.body, SweepTo(m.body, m.startCenter, m.startAngle), false);
  // The others: the step moved each by its final velocity (position correction aside). A body put back
  // at its first touch meets the shape in the next step; only continuous bodies need their contacts in
  // this one, and a step of no time costs a pass over every contact of the world.
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_dynamicBody || b->IsBullet() || !b->IsAwake()) continue;
    b2Vec2 v = b->GetLinearVelocity();
    if (v.LengthSquared() * dt * dt <= kFastStep * kFastStep) continue;
    b2Sweep sweep = SweepTo(b, b->GetWorldCenter() - dt * v, b->GetAngle() - dt * b->GetAngularVelocity());
    SweepBody(world, filter, b, sweep, true);
  }
  return moved;
}

}  // namespace engine::physics
