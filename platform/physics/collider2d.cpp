/*
 * Ties a collider to a Box2D body and keeps its fixtures in step with its settings. Reattach picks
 * the body, either that of the nearest rigidbody or a static one the collider owns, registers the
 * collider there and calls Rebuild, which turns the pieces from BuildShapes into fixtures.
 * DestroyShapes undoes this and has to run before the collider moves to another body. ColliderData
 * holds the shared state: while attached is null, Rebuild does nothing and the queries find no
 * fixtures.
 */
#include "platform/physics/collider2d.h"

#include <limits>

#include "platform/core/game_object.h"
#include "platform/physics/internal/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {
using namespace physics;

namespace {
uint32_t g_lastColliderId = 0;

// The nearest enabled body on the object or above it.
Rigidbody2D* FindBody(const Transform* t) {
  // Starts at the object itself, and passes over a rigidbody whose Data() is null in favour of one
  // higher up.
  for (; t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody2D>(); rb && rb->Data()) return rb;
  return nullptr;
}

bool SameMatrix(const Affine2D& x, const Affine2D& y) {
  // The tolerance grows with the value, 1e-5 near 0 and about 1e-3 at 100, so small rounding
  // differences do not cause a rebuild.
  auto near = [](float a, float b) { return std::abs(a - b) <= 1e-5f * (1 + std::abs(a)); };
  return near(x.a, y.a) && near(x.b, y.b) && near(x.c, y.c) && near(x.d, y.d) && near(x.tx, y.tx) && near(x.ty, y.ty);
}

// Closest point and distance of one fixture child to a world point.
float FixtureDistance(const b2Fixture* f, int child, b2Vec2 p, b2Vec2& closest) {
  b2DistanceInput in;
  in.proxyA.Set(f->GetShape(), child);
  in.proxyB.Set(&p, 1, 0);
  in.transformA = f->GetBody()->GetTransform();
  in.transformB.SetIdentity();
  in.useRadii = true;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  // Inside the shape Box2D's witness point need not be the query point, so the query point itself
  // is returned.
  closest = out.distance <= 0 ? p : out.pointA;
  return out.distance;
}
}  // namespace

Collider2D::Collider2D() : data_(std::make_unique<ColliderData>()) { data_->id = ++g_lastColliderId; }

Collider2D::~Collider2D() = default;

void Collider2D::SetIsTrigger(bool t) {
  if (isTrigger_ == t) return;
  isTrigger_ = t;
  for (b2Fixture* f : data_->fixtures) f->SetSensor(t);
}

void Collider2D::SetOffset(Vec2 o) {
  offset_ = o;
  Rebuild();
}

void Collider2D::SetDensity(float d) {
  density_ = d;
  for (b2Fixture* f : data_->fixtures) f->SetDensity(d);
  // b2Fixture::SetDensity does not update the body's mass.
  if (Rigidbody2D* rb = attachedRigidbody()) rb->RefreshMass();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& m) {
  material_ = m;
  for (b2Fixture* f : data_->fixtures) {
    f->SetFriction(m.friction);
    f->SetRestitution(m.bounciness);
  }
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return data_->attached ? data_->attached->rigidbody : nullptr; }

void Collider2D::OnEnable() { Reattach(); }
void Collider2D::OnDisable() { DestroyShapes(); }

void Collider2D::OnDestroy() {
  DestroyShapes();
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->ForgetCollider(this);
}

void Collider2D::OnTransformParentChanged() { Reattach(); }

void Collider2D::Reattach() {
  // A disabled collider ignores a parent change; OnEnable attaches it later.
  if (!isActiveAndEnabled() || gameObject()->IsDestroyRequested() || IsDestroyRequested()) return;
  Rigidbody2D* rb = FindBody(transform());
  // Keeps the fixtures when the body is still the right one. A static collider never passes this
  // test, so its own body is made anew at the current pose.
  if (data_->attached && data_->attached->body && rb && data_->attached == rb->Data()) return;
  DestroyShapes();
  PhysicsWorld& w = PhysicsWorld::Get();
  if (rb) {
    data_->attached = rb->Data();
  } else {
    data_->ownBody = std::make_unique<BodyData>();
    BodyData* b = data_->ownBody.get();
    b->transform = transform();
    b->staticOwner = this;
    Affine2D m = transform()->localToWorldMatrix();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(m.tx, m.ty);
    def.angle = std::atan2(-m.c, m.d);
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->body = w.World().CreateBody(&def);
    b->poseHash = PoseHash(transform(), &b->depth);
    w.AddBody(b);
    data_->attached = b;
  }
  data_->attached->colliders.push_back(this);
  transform()->AddPhysicsUsers(1);
  // Nested means the collider's transform is not the body's own, so its frame relative to the body
  // can change while the body stays put.
  if (transform() != data_->attached->transform) data_->attached->nestedColliders.push_back(this);
  w.CollidersChanged();
  Rebuild();
}

void Collider2D::DestroyShapes() {
  BodyData* b = data_->attached;
  // Makes a second call harmless, as when OnDestroy follows OnDisable; otherwise the physics user
  // count would drop twice.
  if (!b) return;
  if (b->body)
    for (b2Fixture* f : data_->fixtures) b->body->DestroyFixture(f);
  data_->fixtures.clear();
  std::erase(b->colliders, this);
  std::erase(b->nestedColliders, this);
  transform()->AddPhysicsUsers(-1);
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->CollidersChanged();
  data_->attached = nullptr;
  data_->receiverChanges = UINT64_MAX;
  if (data_->ownBody) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) {
      // The world must let go of b before the reset below frees it.
      w->RemoveBody(b);
      if (b->body) w->World().DestroyBody(b->body);
    }
    data_->ownBody.reset();
  } else if (b->rigidbody) {
    b->rigidbody->RefreshMass();
  }
}

void Collider2D::Rebuild() {
  BodyData* b = data_->attached;
  // Setters called before the collider is attached only store their value; Reattach builds the
  // shapes from it later.
  if (!b || !b->body) return;
  for (b2Fixture* f : data_->fixtures) b->body->DestroyFixture(f);
  data_->fixtures.clear();
  ShapeBuilder builder;
  builder.matrix = BodyFrame(b->transform).Inverse() * transform()->localToWorldMatrix();
  data_->shapeMatrix = builder.matrix;
  data_->chainHash = ChainHash(transform(), b->transform);
  BuildShapes(builder);
  b2FixtureDef def;
  def.density = density_;
  def.friction = material_.friction;
  def.restitution = material_.bounciness;
  def.isSensor = isTrigger_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  for (auto& piece : builder.pieces) {
    b2PolygonShape poly;
    b2CircleShape circle;
    switch (piece.kind) {
      case ShapeBuilder::Piece::Polygon: {
        if (piece.points.size() < 3 || piece.points.size() > b2_maxPolygonVertices) continue;
        float area = 0;
        for (size_t i = 0; i < piece.points.size(); ++i)
          area += b2Cross(piece.points[i], piece.points[(i + 1) % piece.points.size()]);
        // The sum is twice the signed area, so abs accepts either winding; a unit square gives 2.
        // Nearly collinear points are dropped because b2PolygonShape needs a real hull.
        if (std::abs(area) < 1e-7f) continue;
        poly.Set(piece.points.data(), static_cast<int32>(piece.points.size()));
        def.shape = &poly;
        break;
      }
      case ShapeBuilder::Piece::Circle:
        if (piece.radius <= 0) continue;
        circle.m_p = piece.points[0];
        circle.m_radius = piece.radius;
        def.shape = &circle;
        break;
      case ShapeBuilder::Piece::Chain: {
        // Two-sided segments (Box2D chains collide from one side only).
        size_t n = piece.points.size(), segments = piece.loop ? n : n - 1;
        // Four points give segments 0-1, 1-2 and 2-3, and with loop also 3-0 through the modulo.
        for (size_t i = 0; i < segments; ++i) {
          b2EdgeShape edge;
          edge.SetTwoSided(piece.points[i], piece.points[(i + 1) % n]);
          def.shape = &edge;
          data_->fixtures.push_back(b->body->CreateFixture(&def));
        }
        // The fixtures were made in the loop above; falling through to the shared CreateFixture
        // would add one more from an edge that is out of scope.
        continue;
      }
    }
    data_->fixtures.push_back(b->body->CreateFixture(&def));
  }
  if (b->rigidbody) b->rigidbody->RefreshMass();
}

void Collider2D::RebuildIfShapeChanged() {
  BodyData* b = data_->attached;
  if (!b) return;
  Affine2D m = BodyFrame(b->transform).Inverse() * transform()->localToWorldMatrix();
  if (!SameMatrix(m, data_->shapeMatrix)) Rebuild();
  else data_->chainHash = ChainHash(transform(), b->transform);
}

Bounds Collider2D::bounds() const {
  bool any = false;
  b2AABB box{{0, 0}, {0, 0}};
  for (b2Fixture* f : data_->fixtures)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
      // The first box replaces the initial one, which would otherwise stretch the result to the
      // world origin.
      if (any) box.Combine(a);
      else box = a;
      any = true;
    }
  if (!any) return {Vec2(transform()->position()), {}};
  return {FromB2(box.GetCenter()), FromB2(box.GetExtents())};
}

Vec2 Collider2D::ClosestPoint(Vec2 worldPoint) const {
  float best = std::numeric_limits<float>::max();
  b2Vec2 result = ToB2(worldPoint);
  for (b2Fixture* f : data_->fixtures)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2Vec2 p;
      float d = FixtureDistance(f, i, ToB2(worldPoint), p);
      // Strictly less keeps the first of equal distances. Without fixtures the loop never runs and
      // the world point is returned.
      if (d < best) {
        best = d;
        result = p;
      }
    }
  return FromB2(result);
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  // Box2D edge shapes contain no points, so chain pieces never count here.
  for (b2Fixture* f : data_->fixtures)
    if (f->TestPoint(ToB2(worldPoint))) return true;
  return false;
}

namespace {
// Walks the contacts of the whole attached body, with touching states as Box2D last updated them.
// With self set, contacts of sibling colliders are passed over; with self null, each touching
// contact of the body counts and the other side is found by comparing attached.
template <class Pred> bool AnyTouching(const ColliderData* d, const Collider2D* self, Pred&& pred) {
  if (!d->attached || !d->attached->body) return false;
  for (b2ContactEdge* e = d->attached->body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching()) continue;
    auto* a = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
    if (self && a != self && b != self) continue;
    Collider2D* other = (self ? a == self : a->Data()->attached == d->attached) ? b : a;
    if (other && pred(other)) return true;
  }
  return false;
}
}  // namespace

bool Collider2D::IsTouching(const Collider2D* other) const {
  return other && AnyTouching(data_.get(), this, [other](Collider2D* c) { return c == other; });
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
  // The & 31 keeps the shift within 32 bits: layer 33 tests bit 1.
  return AnyTouching(data_.get(), this,
                     [layerMask](Collider2D* c) { return (layerMask >> (c->gameObject()->layer & 31)) & 1u; });
}

bool physics::BodyTouching(const Rigidbody2D* rb, const Collider2D* other, uint32_t layerMask) {
  BodyData* b = rb->Data();
  if (!b || b->colliders.empty()) return false;
  // Any collider on the body leads to the same contact list, so the first will do. A given other
  // takes precedence over layerMask.
  return AnyTouching(b->colliders.front()->Data(), nullptr, [&](Collider2D* c) {
    return other ? c == other : ((layerMask >> (c->gameObject()->layer & 31)) & 1u) != 0;
  });
}

}  // namespace engine
