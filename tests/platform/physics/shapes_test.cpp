/*
 * Checks that collider shapes match the geometry they are given, mostly by asking whether chosen
 * world points are covered. The polygon tests cover mirrored scale, concave outlines, separate
 * paths and nested holes, while the edge and hole tests let a ball come to rest on the shape. The
 * remaining tests follow colliders on child objects and a hinge anchor through transform changes.
 * Where a transform changes after its collider exists, a step is run before the query, since that
 * is when the physics side picks up the new pose or scale.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/physics/edge_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/polygon_collider2d.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

using PhysicsShapeTest = PhysicsTest;

// A right triangle pointing to +x: (0,0), (2,0), (0,1).
PolygonCollider2D* Triangle(GameObject* g) {
  auto* p = g->AddComponent<PolygonCollider2D>();
  // The slanted side runs from (2,0) to (0,1), so at a given x the triangle is solid up to y = 1 -
  // x/2.
  p->SetPath(0, {{0, 0}, {2, 0}, {0, 1}});
  return p;
}

TEST_F(PhysicsShapeTest, NegativeScaleMirrorsAPolygon) {
  GameObject* g = Make("tri", {0, 0});
  // The scale is set before the collider is added, so this part covers mirroring when the shape is
  // first built. At x = -1.5 the mirrored triangle is 0.25 high, which puts y = 0.1 inside.
  g->transform()->SetLocalScale({-1, 1, 1});
  Triangle(g);
  EXPECT_NE(Physics2D::OverlapPoint({-1.5f, 0.1f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.1f}), nullptr);
  // Stretched to x 0..4, the triangle is 0.125 high at x = 3.5, so the point at y = 0.1 is just
  // inside.
  g->transform()->SetLocalScale({2, 1, 1});  // rebuilt before the next step
  Steps(1);
  EXPECT_NE(Physics2D::OverlapPoint({3.5f, 0.1f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-1.5f, 0.1f}), nullptr);
}

TEST_F(PhysicsShapeTest, NegativeScaleMirrorsAHingeAnchor) {
  Rigidbody2D* bob = Box({0, 0}, {0.2f, 0.2f});
  bob->transform()->SetLocalScale({-1, 1, 1});
  auto* h = bob->gameObject()->AddComponent<HingeJoint2D>();
  h->SetAnchor({2, 0});  // mirrored: the pivot is at world (−2, 0)
  Steps(1);
  // No other body is connected, so the connected anchor is the pivot in world space.
  EXPECT_NEAR(h->connectedAnchor().x, -2, 1e-4f);
  Steps(60);
  // The bob swings under gravity, but its distance from the pivot stays at the 2 units it started
  // with.
  EXPECT_NEAR(Vec2::Distance(bob->transform()->position(), {-2, 0}), 2, 0.02f);
}

TEST_F(PhysicsShapeTest, ConcaveAndSeveralPathsAreSolid) {
  GameObject* g = Make("u", {0, 0});
  auto* p = g->AddComponent<PolygonCollider2D>();
  // A U shape: the notch between x 1..2 above y 1 is empty.
  p->SetPath(0, {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  p->SetPath(1, {{10, 0}, {11, 0}, {11, 1}, {10, 1}});
  // The points sample the left arm, the right arm, the base and then the notch. A convex hull of
  // the outline would wrongly fill the notch.
  EXPECT_NE(Physics2D::OverlapPoint({0.5f, 2.5f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({2.5f, 2.5f}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({1.5f, 0.5f}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({10.5f, 0.5f}), nullptr);
  EXPECT_EQ(p->pathCount(), 2);
}

// One arrangement of paths with sample points expected to be covered or not. The name becomes part
// of the test's name, where gtest accepts letters, digits and underscores.
struct NestCase {
  const char* name;
  std::vector<std::vector<Vec2>> paths;
  std::vector<Vec2> solid, empty;
};

class PolygonEvenOddTest : public PhysicsTest, public ::testing::WithParamInterface<NestCase> {};

// Paths combine even-odd: inside one path solid, inside two empty, inside three solid again.
TEST_P(PolygonEvenOddTest, NestedPathsCutHoles) {
  auto* p = Make("nest", {0, 0})->AddComponent<PolygonCollider2D>();
  p->SetPaths(GetParam().paths);
  // The failing point is printed because several points share this one assertion.
  for (Vec2 q : GetParam().solid) EXPECT_NE(Physics2D::OverlapPoint(q), nullptr) << q.x << ", " << q.y;
  for (Vec2 q : GetParam().empty) EXPECT_EQ(Physics2D::OverlapPoint(q), nullptr) << q.x << ", " << q.y;
}

const std::vector<Vec2> kSquare9{{0, 0}, {9, 0}, {9, 9}, {0, 9}};
// In the island case (4.5,4.5) lies inside three paths and is solid, while (3,3) lies inside two
// and is empty. The slanted hole is a diamond reaching 3.5 from its centre, counted as |x-4.5| +
// |y-4.5|: (2,4.5) gives 2.5 and is in the hole, (0.5,0.5) gives 8 and is solid.
INSTANTIATE_TEST_SUITE_P(
    Paths, PolygonEvenOddTest,
    ::testing::Values(NestCase{"ring",
                               {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}, {{1, 1}, {2, 1}, {2, 2}, {1, 2}}},
                               {{0.5f, 0.5f}, {2.5f, 1.5f}, {1.5f, 2.5f}},
                               {{1.5f, 1.5f}, {4, 1}}},
                      NestCase{"island_in_a_hole",
                               {kSquare9, {{2, 2}, {7, 2}, {7, 7}, {2, 7}}, {{4, 4}, {5, 4}, {5, 5}, {4, 5}}},
                               {{1, 1}, {4.5f, 4.5f}, {8, 4.5f}},
                               {{3, 3}, {6, 4.5f}}},
                      NestCase{"slanted_hole",
                               {kSquare9, {{4.5f, 1}, {8, 4.5f}, {4.5f, 8}, {1, 4.5f}}},
                               {{0.5f, 0.5f}, {8.5f, 8.5f}},
                               {{4.5f, 4.5f}, {2, 4.5f}}},
                      NestCase{"two_holes",
                               {kSquare9, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, {{5, 5}, {8, 5}, {8, 8}, {5, 8}}},
                               {{4, 4}, {2, 6}, {6, 2}},
                               {{2, 2}, {6.5f, 6.5f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsShapeTest, ABallRestsInAHoleOfAPolygon) {
  auto* p = Make("cup", {0, 0})->AddComponent<PolygonCollider2D>();
  p->SetPaths({kSquare9, {{3, 3}, {6, 3}, {6, 6}, {3, 6}}});
  // With radius 0.4 the ball tops out at y = 5.9, just under the hole's ceiling at 6, so it starts
  // free of contact. It then settles one radius above the floor at 3.
  GameObject* g = Make("ball", {4.5f, 5.5f});
  auto* rb = g->AddComponent<Rigidbody2D>();
  g->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
  Steps(100);
  EXPECT_NEAR(rb->position().y, 3.4f, 0.05f);  // on the hole's floor, not pushed out of the polygon
}

TEST_F(PhysicsShapeTest, EdgeAndCircleCollidersCarryBodies) {
  auto* edge = Make("edge", {0, 0})->AddComponent<EdgeCollider2D>();
  edge->SetPoints({{-5, 0}, {0, -1}, {5, 0}});
  // Starting slightly off centre makes the ball land on the right-hand slope rather than straight
  // on the lowest point at (0,-1).
  GameObject* g = Make("ball", {0.1f, 3});
  auto* rb = g->AddComponent<Rigidbody2D>();
  auto* circle = g->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.25f);
  Steps(200);
  EXPECT_NEAR(rb->position().y, -1 + 0.25f, 0.1f);  // rolled into the dip
  // The new radius shows in the bounds at once, without a step.
  circle->SetRadius(1);
  EXPECT_NEAR(circle->bounds().extents.x, 1, 0.02f);
}

TEST_F(PhysicsShapeTest, ChildColliderFollowsItsLocalPose) {
  Rigidbody2D* rb = Box({0, 5});
  rb->SetGravityScale(0);
  GameObject* child = Make("child", {0, 0});
  child->transform()->SetParent(rb->transform(), false);
  // The collider has no body of its own and attaches to the one on its parent. Local (3,0) under a
  // body at (0,5) is world (3,5).
  child->transform()->SetLocalPosition({3, 0});
  auto* c = child->AddComponent<CircleCollider2D>();
  EXPECT_EQ(c->attachedRigidbody(), rb);
  EXPECT_NE(Physics2D::OverlapPoint({3, 5}), nullptr);
  child->transform()->SetLocalPosition({-3, 0});
  Steps(1);
  EXPECT_EQ(Physics2D::OverlapPoint({3, 5}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-3, 5}), c);
}

// A collider two levels below its body follows its holder however it came to be attached.
TEST_F(PhysicsShapeTest, NestedColliderFollowsItsHolderAfterEveryAttach) {
  // The objects of one row, passed to the row's reattach action so that it can switch parts of
  // them off and on.
  struct Scene {
    Rigidbody2D* rb;
    GameObject* holder;
    CircleCollider2D* collider;
  };
  struct Case {
    const char* name;
    std::function<void(Scene&)> reattach;
  };
  // Each action gives the collider a different route to being attached, and the first row is the
  // baseline with none. Switching off the body, the collider or the holder makes the attachment
  // happen again, and the offset through the holder has to be found afresh each time.
  const Case cases[] = {
      {"as added", [](Scene&) {}},
      {"body re-created",
       [](Scene& s) {
         s.rb->gameObject()->SetActive(false);
         s.rb->gameObject()->SetActive(true);
       }},
      {"collider re-enabled",
       [](Scene& s) {
         s.collider->SetEnabled(false);
         s.collider->SetEnabled(true);
       }},
      {"holder re-activated",
       [](Scene& s) {
         s.holder->SetActive(false);
         s.holder->SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.rb = Box({0, 5});
    s.rb->SetGravityScale(0);
    s.holder = Make("holder", {0, 0});
    s.holder->transform()->SetParent(s.rb->transform(), false);
    GameObject* leaf = Make("leaf", {0, 0});
    leaf->transform()->SetParent(s.holder->transform(), false);
    leaf->transform()->SetLocalPosition({3, 0});
    s.collider = leaf->AddComponent<CircleCollider2D>();
    // Stepping before the action makes sure the collider has been simulated in its first
    // attachment before that is undone.
    Steps(1);
    c.reattach(s);
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 5}), s.collider);
    // The leaf's own local position is untouched; the holder alone moves. The leaf's world x
    // becomes -6 + 3 = -3.
    s.holder->transform()->SetLocalPosition({-6, 0});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 5}), s.collider);
    // Each row builds its objects at the same place, so a collider left over from one row could
    // answer the next row's point queries.
    Engine::Reset();
  }
}

}  // namespace
}  // namespace engine::test
