/*
 * Pins down what ray, circle, box and collider-shaped queries return, using unit boxes whose edges
 * can be worked out by hand. All but the last test build the same row of boxes and compare hits by
 * collider pointer, so both the count and the order of results are checked. The last test works on
 * a single box and covers closest point, bounds and a size change. The queries here run without a
 * simulation step after the colliders are added.
 */
#include "platform/physics/physics2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

using PhysicsQueryTest = PhysicsTest;

// Static unit boxes at x = 3, 6, 9 on layers 0, 8, 0; the one at 6 may be a trigger.
struct Row {
  BoxCollider2D* near;
  BoxCollider2D* middle;
  BoxCollider2D* far;
};
Row MakeRow(bool middleIsTrigger) {
  Row r;
  // The far box is created before the near one, so a result in creation order would differ from
  // one sorted by distance.
  r.far = PhysicsTest::Make("far", {9, 0})->AddComponent<BoxCollider2D>();
  r.near = PhysicsTest::Make("near", {3, 0})->AddComponent<BoxCollider2D>();
  GameObject* m = PhysicsTest::Make("middle", {6, 0});
  m->layer = 8;
  r.middle = m->AddComponent<BoxCollider2D>();
  r.middle->SetIsTrigger(middleIsTrigger);
  return r;
}

TEST_F(PhysicsQueryTest, RaycastAllIsSortedAndFiltered) {
  Row r = MakeRow(false);
  auto hits = Physics2D::RaycastAll({0, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider.Get(), r.near);
  EXPECT_EQ(hits[1].collider.Get(), r.middle);
  EXPECT_EQ(hits[2].collider.Get(), r.far);
  // The near box is centred at x = 3 with half-width 0.5, so the ray from the origin meets its
  // left face after 2.5 units. A ray limited to 2 units, as below, stops short of it.
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1, 1e-3f);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider.Get(), r.near);
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.f));
  // Masks.
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100.f, 1u << 8).collider.Get(), r.middle);
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100.f, ~(1u << 8)).size(), 2u);
}

TEST_F(PhysicsQueryTest, TriggersFollowThePerQuerySwitch) {
  Row r = MakeRow(true);
  std::vector<RaycastHit2D> hits;
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, ContactFilter2D{Physics2D::kAllLayers, true}, 100, hits), 3);
  // The second filter field decides whether triggers count. The reused list must be refilled
  // rather than appended to: after the first call hits[1] was the middle box, now it is the far
  // one.
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, ContactFilter2D{Physics2D::kAllLayers, false}, 100, hits), 2);
  EXPECT_EQ(hits[1].collider.Get(), r.far);
  // Queries without a filter follow this global switch, so the trigger at x = 6 vanishes and then
  // reappears.
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), nullptr);
  Physics2D::SetQueriesHitTriggers(true);
  EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), r.middle);
}

TEST_F(PhysicsQueryTest, ZeroDistanceCircleCastReportsOverlapsWithClosestPoints) {
  Row r = MakeRow(false);
  // The circle spans x 3.3 to 5.7, reaching past both facing edges. Both hits are at distance 0,
  // so distance cannot order them.
  auto hits = Physics2D::CircleCastAll({4.5f, 0}, 1.2f, {1, 0}, 0);
  ASSERT_EQ(hits.size(), 2u);  // near (edge at 3.5) and middle (edge at 5.5)
  for (auto& h : hits) EXPECT_EQ(h.distance, 0);
  EXPECT_NEAR(hits[0].point.x, 3.5f, 0.02f);  // polygons carry a 1 cm skin
  EXPECT_NEAR(hits[1].point.x, 5.5f, 0.02f);
  // A real sweep hits the first box face first.
  RaycastHit2D sweep = Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10);
  EXPECT_EQ(sweep.collider.Get(), r.near);
  // The distance is how far the centre travels: the face at 2.5 less the radius 0.5 gives 2.
  EXPECT_NEAR(sweep.distance, 2, 0.02f);
  EXPECT_NEAR(sweep.centroid.x, 2, 0.02f);
}

TEST_F(PhysicsQueryTest, OverlapsIntoListsAndBuffers) {
  Row r = MakeRow(false);
  EXPECT_EQ(Physics2D::OverlapCircleAll({4.5f, 0}, 1.2f).size(), 2u);
  Collider2D* buffer[1];
  EXPECT_EQ(Physics2D::OverlapCircle({4.5f, 0}, 1.2f, ContactFilter2D{}, buffer, 1), 1);
  EXPECT_EQ(buffer[0], r.near);  // lowest creation order among the overlaps
  // A long flat box reaches both neighbours; turned upright it reaches neither.
  EXPECT_EQ(Physics2D::OverlapBoxAll({4.5f, 0}, {2.5f, 0.5f}, 0).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapBoxAll({4.5f, 0}, {2.5f, 0.5f}, 90).size(), 0u);
}

TEST_F(PhysicsQueryTest, OverlapColliderReportsIgnoredPairsAndHonoursMasks) {
  Row r = MakeRow(false);
  Rigidbody2D* probe = Box({4.5f, 0}, {2.5f, 0.5f}, "probe");
  auto* col = probe->GetComponent<BoxCollider2D>();
  // Ignoring a pair affects collisions, not queries, so the near box is still reported below.
  Physics2D::IgnoreCollision(col, r.near);
  std::vector<Collider2D*> found;
  EXPECT_EQ(Physics2D::OverlapCollider(col, ContactFilter2D{}, found), 2);
  EXPECT_EQ(found[0], r.near);  // creation order: near before middle
  EXPECT_EQ(Physics2D::OverlapCollider(col, ContactFilter2D{1u << 8, true}, found), 1);
  EXPECT_EQ(found[0], r.middle);
  r.middle->SetIsTrigger(true);
  EXPECT_EQ(Physics2D::OverlapCollider(col, ContactFilter2D{Physics2D::kAllLayers, false}, found), 1);
}

TEST_F(PhysicsQueryTest, ClosestPointAndBounds) {
  BoxCollider2D* box = Make("b", {2, 0}, 0)->AddComponent<BoxCollider2D>();
  box->SetSize({2, 2});
  // The box spans x 1 to 3, so the nearest point keeps y = 0.5 and clamps x to 3.
  Vec2 p = box->ClosestPoint({10, 0.5f});
  EXPECT_NEAR(p.x, 3, 0.02f);
  EXPECT_NEAR(p.y, 0.5f, 1e-3f);
  EXPECT_EQ(box->ClosestPoint({2.2f, 0.1f}), Vec2(2.2f, 0.1f));  // inside
  EXPECT_NEAR(box->bounds().extents.x, 1, 0.02f);
  box->SetSize({4, 2});  // run-time size change
  EXPECT_NEAR(box->bounds().extents.x, 2, 0.02f);
  // Width 4 around x = 2 reaches x = 4; the earlier right edge at 3 would have excluded this
  // point.
  EXPECT_TRUE(box->OverlapPoint({3.8f, 0}));
}

}  // namespace
}  // namespace engine::test
