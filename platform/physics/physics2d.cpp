/*
 * Answers ray, circle-cast and overlap queries against the Box2D world and holds the layer
 * collision settings. Most queries collect candidates with ForEachInBox, which applies the filter,
 * then run an exact shape test and reduce the fixtures found to one result per collider. Overlaps
 * come out in creation order, casts by distance. The convenience overloads build a filter from a
 * layer mask and the global trigger flag, then call the full versions. Static buffers are shared
 * between calls, so queries must not run on several threads at once. Without a world, queries find
 * nothing.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/internal/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {
using namespace physics;

namespace {
bool g_queriesHitTriggers = true;
constexpr float kFar = 1e5f;  // stands in for an unlimited cast length

Collider2D* Owner(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool Accept(b2Fixture* f, const ContactFilter2D& filter) {
  Collider2D* c = Owner(f);
  // A fixture with no collider in its user data is skipped, and a sensor passes only if the filter
  // asks for triggers.
  if (!c || (f->IsSensor() && !filter.useTriggers)) return false;
  // Bit n of the mask stands for layer n: a mask of binary 101 accepts layers 0 and 2 and rejects
  // layer 1.
  return (filter.layerMask >> (c->gameObject()->layer & 31)) & 1u;
}

// Calls fn(fixture, child) for every accepted fixture child whose box overlaps the box.
template <class Fn> void ForEachInBox(const b2AABB& box, const ContactFilter2D& filter, Fn&& fn) {
  PhysicsWorld* w = PhysicsWorld::Current();
  if (!w) return;
  struct Query : b2QueryCallback {
    const ContactFilter2D* filter;
    std::vector<b2Fixture*>* found;
    bool ReportFixture(b2Fixture* f) override {
      if (Accept(f, *filter)) found->push_back(f);
      // Returning true keeps the Box2D query going after this fixture.
      return true;
    }
  };
  static std::vector<b2Fixture*> found;
  found.clear();
  Query q;
  q.filter = &filter;
  q.found = &found;
  w->World().QueryAABB(&q, box);
  std::vector<b2Fixture*> local;
  local.swap(found);  // fn may run another query
  // Box2D's broad phase uses enlarged boxes and reports a chain once per child it touches, so the
  // exact box of each child is tested again here. A chain can still reach fn more than once for
  // the same child; callers have to remove repeats.
  for (b2Fixture* f : local)
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      b2AABB a;
      f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), i);
      if (b2TestOverlap(a, box)) fn(f, i);
    }
  local.clear();
  // Gives the larger buffer back to the static, so that later queries reuse its memory. A nested
  // query may have left a bigger one there.
  if (found.capacity() < local.capacity()) found.swap(local);
}

// Sorts colliders by creation order and drops repeats (a collider has several fixtures).
void Finish(std::vector<Collider2D*>& out) {
  // std::unique drops only neighbouring repeats, so the sort by id must come first. It also makes
  // the order independent of the broad phase.
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->Data()->id < b->Data()->id; });
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

int OverlapShape(const b2Shape& shape, const b2Transform& xf, const ContactFilter2D& filter,
                 std::vector<Collider2D*>& out, const Collider2D* skip = nullptr) {
  out.clear();
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  ForEachInBox(box, filter, [&](b2Fixture* f, int child) {
    Collider2D* c = Owner(f);
    // Leaves out the collider itself and others on the same body. The test for a body comes first,
    // since otherwise two colliders without one would count as sharing it.
    if (c == skip || (skip && skip->attachedRigidbody() && c->attachedRigidbody() == skip->attachedRigidbody())) return;
    if (b2TestOverlap(f->GetShape(), child, &shape, 0, f->GetBody()->GetTransform(), xf)) out.push_back(c);
  });
  Finish(out);
  return static_cast<int>(out.size());
}

int CopyOut(const std::vector<Collider2D*>& found, Collider2D** results, int capacity) {
  // The count returned is what was written, not what was found: five found with a capacity of 3
  // gives 3, and a negative capacity gives 0.
  int n = std::min(static_cast<int>(found.size()), std::max(0, capacity));
  std::copy(found.begin(), found.begin() + n, results);
  return n;
}

std::vector<Collider2D*>& Scratch() {
  // Shared by the overloads that return one collider or fill a plain array. The contents last
  // until the next such call, so callers copy what they need before returning.
  static std::vector<Collider2D*> s;
  return s;
}

void SortHits(std::vector<RaycastHit2D>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    // Equal distances fall back to the collider's id, which gives the same order on every run of
    // the same query.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->Data()->id < b.collider->Data()->id;
  });
}

// Keeps the nearest hit of each collider.
void KeepNearestPerCollider(std::vector<RaycastHit2D>& hits) {
  // After sorting, the first entry met for a collider is its nearest, so later ones can go.
  SortHits(hits);
  std::vector<const Collider2D*> seen;
  std::erase_if(hits, [&](const RaycastHit2D& h) {
    const Collider2D* c = h.collider.Get();
    if (std::find(seen.begin(), seen.end(), c) != seen.end()) return true;
    seen.push_back(c);
    return false;
  });
}

b2PolygonShape Box(Vec2 size, float angle, b2Transform& xf, Vec2 centre) {
  b2PolygonShape box;
  // SetAsBox takes half sizes, so a size of (2,-1) gives 1 and 0.5. The lower limit keeps a flat
  // box from becoming a polygon without area, which Box2D does not accept.
  box.SetAsBox(std::max(std::abs(size.x) * 0.5f, b2_linearSlop), std::max(std::abs(size.y) * 0.5f, b2_linearSlop));
  xf.Set(ToB2(centre), angle * Mathf::Deg2Rad);
  return box;
}
}  // namespace

// Asks the reference each time, so a stored hit turns false once its collider is destroyed.
RaycastHit2D::operator bool() const { return collider.Get() != nullptr; }
Collider2D* RaycastHit2D::colliderPtr() const { return collider.Get(); }

Rigidbody2D* RaycastHit2D::rigidbody() const {
  Collider2D* c = collider.Get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit2D::transform() const {
  Collider2D* c = collider.Get();
  return c ? c->transform() : nullptr;
}

// ---- settings ----

Vec2 Physics2D::gravity() { return FromB2(PhysicsWorld::Get().World().GetGravity()); }
void Physics2D::SetGravity(Vec2 g) { PhysicsWorld::Get().World().SetGravity(ToB2(g)); }
bool Physics2D::queriesHitTriggers() { return g_queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { g_queriesHitTriggers = hit; }
// Reads the trigger flag at the time of the call; a filter made earlier keeps its old value.
ContactFilter2D Physics2D::DefaultFilter(uint32_t layerMask) { return {layerMask, g_queriesHitTriggers}; }

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
  if (!a || !b) return;
  PhysicsWorld::Get().SetIgnored(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
  PhysicsWorld* w = PhysicsWorld::Current();
  // Pairs are looked up by collider id; without a world no pair counts as ignored.
  return w && a && b && w->IsIgnored(a->Data()->id, b->Data()->id);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  uint32_t& m1 = w.LayerMaskOf(layer1);
  uint32_t& m2 = w.LayerMaskOf(layer2);
  // Both masks change together, so the relation reads the same from either side: ignoring layers 3
  // and 5 clears bit 5 of mask 3 and bit 3 of mask 5. For one layer given twice, both lines touch
  // the same bit.
  if (ignore) {
    m1 &= ~(1u << layer2);
    m2 &= ~(1u << layer1);
  } else {
    m1 |= 1u << layer2;
    m2 |= 1u << layer1;
  }
  w.RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A set bit means that the layers collide, hence the negation.
  return !((GetLayerCollisionMask(layer1) >> (layer2 & 31)) & 1u);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  PhysicsWorld* w = PhysicsWorld::Current();
  // Before a world exists, the answer comes from the default matrix.
  return w ? w->LayerMaskOf(layer) : DefaultLayerCollisionMatrix()[static_cast<size_t>(layer) & 31];
}

void Physics2D::SetLayerCollisionMask(int layer, uint32_t mask) {
  if (layer < 0 || layer > 31) return;
  // Going through IgnoreLayerCollision also updates the masks of the other layers. For layer 4 and
  // mask 0x3, layers 0 and 1 collide with it and the rest, itself included, do not. Each of the 32
  // calls refilters the whole world.
  for (int other = 0; other < 32; ++other) IgnoreLayerCollision(layer, other, !((mask >> other) & 1u));
}

namespace {
std::array<uint32_t, 32>& DefaultMatrix() {
  static std::array<uint32_t, 32> masks = [] {
    std::array<uint32_t, 32> m;
    // The array starts without defined values, so it is filled here for use before any table is
    // applied.
    m.fill(Physics2D::kAllLayers);
    return m;
  }();
  return masks;
}
}  // namespace

void Physics2D::SetDefaultLayerCollisionMatrix(const std::array<uint32_t, 32>& masks) {
  // Stored for later and also copied into a running world, replacing changes made there by
  // IgnoreLayerCollision. The masks are taken as given, so the caller must supply a symmetric
  // matrix.
  DefaultMatrix() = masks;
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    for (int layer = 0; layer < 32; ++layer) w->LayerMaskOf(layer) = masks[layer];
    w->RefilterAll();
  }
}

const std::array<uint32_t, 32>& Physics2D::DefaultLayerCollisionMatrix() { return DefaultMatrix(); }

// ---- rays ----

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  return Raycast(origin, direction, DefaultFilter(layerMask), distance);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, float distance) {
  static std::vector<RaycastHit2D> hits;
  RaycastAll(origin, direction, filter, distance, hits);
  // The list is sorted by distance, so the front is the nearest hit. It is returned by value,
  // since the static list is overwritten by the next call.
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  RaycastAll(origin, direction, DefaultFilter(layerMask), distance, hits);
  return hits;
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, float distance,
                          std::vector<RaycastHit2D>& results) {
  results.clear();
  PhysicsWorld* w = PhysicsWorld::Current();
  Vec2 dir = direction.Normalized();
  if (!w || dir == Vec2{}) return 0;
  // Clamping keeps the end point finite when the distance is infinite.
  float length = std::min(std::max(distance, 0.f), kFar);
  // Box2D requires a ray with some length, so a zero or negative distance ends here with no hits.
  if (length <= 0) return 0;
  struct Cast : b2RayCastCallback {
    const ContactFilter2D* filter;
    std::vector<RaycastHit2D>* out;
    float length;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      // In a Box2D ray callback, -1 ignores this fixture and goes on.
      if (!Accept(f, *filter)) return -1;
      RaycastHit2D h;
      h.collider = Owner(f);
      h.point = FromB2(p);
      h.normal = FromB2(n);
      h.fraction = fraction;
      // The fraction is relative to the clamped length: 0.25 of a 20 m ray is 5 m.
      h.distance = fraction * length;
      h.centroid = h.point;
      out->push_back(h);
      // 1 leaves the ray at full length, so that fixtures behind this one are reported as well.
      // They arrive in no fixed order and are sorted at the end.
      return 1;
    }
  } cast;
  cast.filter = &filter;
  cast.out = &results;
  cast.length = length;
  w->World().RayCast(&cast, ToB2(origin), ToB2(origin + dir * length));
  // Rays that start inside a shape report it at distance 0, as the nearest hit.
  ForEachInBox(b2AABB{ToB2(origin), ToB2(origin)}, filter, [&](b2Fixture* f, int) {
    // Box2D's ray cast gives no hit for a circle or polygon that contains the start, so these are
    // looked up separately. The box test is only rough, hence the exact point test.
    if (!f->TestPoint(ToB2(origin))) return;
    RaycastHit2D h;
    h.collider = Owner(f);
    h.point = h.centroid = origin;
    // There is no surface crossing to take a normal from, so it points back along the ray.
    h.normal = -dir;
    results.push_back(h);
  });
  KeepNearestPerCollider(results);
  return static_cast<int>(results.size());
}

// ---- circle casts ----

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t layerMask) {
  static std::vector<RaycastHit2D> hits;
  CircleCastAll(origin, radius, direction, DefaultFilter(layerMask), distance, hits);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                                   uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  CircleCastAll(origin, radius, direction, DefaultFilter(layerMask), distance, hits);
  return hits;
}

int Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction, const ContactFilter2D& filter, float distance,
                             std::vector<RaycastHit2D>& results) {
  results.clear();
  if (!PhysicsWorld::Current()) return 0;
  Vec2 dir = direction.Normalized();
  // Unlike a ray, a cast with no direction or distance still runs, as an overlap test at the
  // origin.
  float length = dir == Vec2{} ? 0.f : std::min(std::max(distance, 0.f), kFar);
  radius = std::max(radius, 0.f);
  b2CircleShape circle;
  circle.m_radius = std::max(radius, b2_linearSlop);
  b2Transform start(ToB2(origin), b2Rot(0));
  b2Vec2 travel = ToB2(dir * length);
  b2AABB box;
  // The box covers the whole sweep: from (0,0) over a travel of (10,0) with radius 1 it spans
  // (-1,-1) to (11,1).
  box.lowerBound = b2Min(ToB2(origin), ToB2(origin) + travel) - b2Vec2(radius, radius);
  box.upperBound = b2Max(ToB2(origin), ToB2(origin) + travel) + b2Vec2(radius, radius);
  ForEachInBox(box, filter, [&](b2Fixture* f, int child) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    RaycastHit2D h;
    h.collider = Owner(f);
    // Must come before the shape cast, which reports no hit for shapes that overlap at the start.
    if (b2TestOverlap(f->GetShape(), child, &circle, 0, xf, start)) {
      // Overlapping at the start: reported at distance 0 with the collider's point nearest the centre.
      h.point = h.collider->ClosestPoint(origin);
      Vec2 away = origin - h.point;
      // With the centre on or inside the collider, the difference is too short to give a
      // direction, so the reversed cast direction is used.
      h.normal = away.SqrMagnitude() > 1e-12f ? away.Normalized() : -dir;
      h.centroid = origin;
      results.push_back(h);
      return;
    }
    if (length <= 0) return;
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), child);
    // The circle is cast as a single point with a radius. The fixture stands still as proxy A, and
    // only B is moved.
    in.proxyB.Set(&circle.m_p, 1, circle.m_radius);
    in.transformA = xf;
    in.transformB = start;
    in.translationB = travel;
    b2ShapeCastOutput out;
    // lambda is the fraction of the travel at first contact.
    if (!b2ShapeCast(&out, &in) || out.lambda > 1) return;
    h.point = FromB2(out.point);
    h.normal = FromB2(out.normal);
    h.fraction = out.lambda;
    h.distance = out.lambda * length;
    // The centroid is the circle's centre at contact, not the touching point. A circle of radius 1
    // cast along x for 10 m at a wall at x = 5 gives roughly fraction 0.4, distance 4, centroid x
    // 4 and point x 5.
    h.centroid = origin + dir * h.distance;
    results.push_back(h);
  });
  KeepNearestPerCollider(results);
  return static_cast<int>(results.size());
}

// ---- overlaps ----

int Physics2D::OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
  results.clear();
  b2Vec2 p = ToB2(point);
  ForEachInBox(b2AABB{p, p}, filter, [&](b2Fixture* f, int) {
    // Box2D's point test is false for edges and chains, so this finds only shapes with an area.
    if (f->TestPoint(p)) results.push_back(Owner(f));
  });
  Finish(results);
  return static_cast<int>(results.size());
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  auto& s = Scratch();
  // The front is the collider created first among those at the point.
  return OverlapPoint(point, DefaultFilter(layerMask), s) ? s.front() : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  OverlapPoint(point, DefaultFilter(layerMask), out);
  return out;
}

int Physics2D::OverlapCircle(Vec2 centre, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results) {
  b2CircleShape circle;
  // A zero or negative radius becomes a tiny circle, so the call acts almost like a point test.
  circle.m_radius = std::max(radius, b2_linearSlop);
  return OverlapShape(circle, b2Transform(ToB2(centre), b2Rot(0)), filter, results);
}

int Physics2D::OverlapCircle(Vec2 centre, float radius, const ContactFilter2D& filter, Collider2D** results,
                             int capacity) {
  auto& s = Scratch();
  OverlapCircle(centre, radius, filter, s);
  return CopyOut(s, results, capacity);
}

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, uint32_t layerMask) {
  auto& s = Scratch();
  return OverlapCircle(centre, radius, DefaultFilter(layerMask), s) ? s.front() : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  OverlapCircle(centre, radius, DefaultFilter(layerMask), out);
  return out;
}

int Physics2D::OverlapBox(Vec2 centre, Vec2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results) {
  b2Transform xf;
  // Box also fills xf, so it has to run before OverlapShape reads the transform.
  b2PolygonShape box = Box(size, angle, xf, centre);
  return OverlapShape(box, xf, filter, results);
}

int Physics2D::OverlapBox(Vec2 centre, Vec2 size, float angle, const ContactFilter2D& filter, Collider2D** results,
                          int capacity) {
  auto& s = Scratch();
  OverlapBox(centre, size, angle, filter, s);
  return CopyOut(s, results, capacity);
}

Collider2D* Physics2D::OverlapBox(Vec2 centre, Vec2 size, float angle, uint32_t layerMask) {
  auto& s = Scratch();
  return OverlapBox(centre, size, angle, DefaultFilter(layerMask), s) ? s.front() : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 centre, Vec2 size, float angle, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  OverlapBox(centre, size, angle, DefaultFilter(layerMask), out);
  return out;
}

int Physics2D::OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
  results.clear();
  if (!collider) return 0;
  std::vector<Collider2D*> part;
  for (b2Fixture* own : collider->Data()->fixtures)
    for (int i = 0; i < own->GetShape()->GetChildCount(); ++i) {
      if (own->GetShape()->GetChildCount() > 1) continue;  // chains do not overlap areas
      // OverlapShape clears its output each time, so each fixture's finds go to part and are then
      // added to results. Passing collider keeps its own body out.
      OverlapShape(*own->GetShape(), own->GetBody()->GetTransform(), filter, part, collider);
      results.insert(results.end(), part.begin(), part.end());
    }
  // Removes colliders touched by more than one of the fixtures.
  Finish(results);
  return static_cast<int>(results.size());
}

int Physics2D::OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter, Collider2D** results,
                               int capacity) {
  auto& s = Scratch();
  OverlapCollider(collider, filter, s);
  return CopyOut(s, results, capacity);
}

Vec2 Physics2D::ClosestPoint(Vec2 point, const Collider2D* collider) {
  // Without a collider the point comes back unchanged.
  return collider ? collider->ClosestPoint(point) : point;
}

}  // namespace engine
