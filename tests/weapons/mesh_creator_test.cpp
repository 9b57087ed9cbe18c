// Diggable ground: a dig deletes a whole cell by a ray's triangle, records it, and rebuilds the ray
// target and the outline bodies rest on.
#include "weapons/mesh_creator.h"

#include <algorithm>
#include <array>

#include "platform/core/time.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/templates.h"
#include "tests/support/engine_fixture.h"
#include "tests/weapons/ground_fixture.h"
#include "weapons/set_polygon_collider3d.h"

namespace game::test {
namespace {

using GroundTest = EngineTest;

// The triangles of an array as sorted corner triples, so two arrays compare as sets.
std::vector<std::array<int, 3>> TriangleSet(const std::vector<int>& tris) {
  std::vector<std::array<int, 3>> out;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    std::array<int, 3> t{tris[i], tris[i + 1], tris[i + 2]};
    std::sort(t.begin(), t.end());
    out.push_back(t);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST_F(GroundTest, ACellGoesByItsLongestSideWithItsPartner) {
  struct Case {
    const char* name;
    float width, height;
    bool secondGenerator;
    int triangle;  // dug; its partner is the other triangle of the same cell
  } cases[] = {
      {"square, first of the pair", 1, 1, false, 6},
      {"square, second of the pair", 1, 1, false, 7},
      {"wide cells", 2.5f, 1, false, 9},
      {"tall cells", 1, 2.5f, false, 8},
      {"second generator", 1, 1, true, 5},
      {"second generator, wide", 3, 1, true, 4},
  };
  float x = 0;
  for (const Case& c : cases) {
    MeshCreator* ground = MakeGround(4, 3, {x += 20, 0}, c.width, c.height, c.secondGenerator);
    std::vector<int> expected = Triangles(ground);
    const int first = c.triangle & ~1;
    expected.erase(expected.begin() + 3 * first, expected.begin() + 3 * first + 6);
    EXPECT_TRUE(ground->deletePolygonIndex(c.triangle)) << c.name;
    EXPECT_EQ(Triangles(ground), expected) << c.name;
  }
}

TEST_F(GroundTest, AMiddleHoleIsASecondLoopThatBodiesFallInto) {
  MeshCreator* ground = MakeGround(5, 3);
  ASSERT_EQ(Outline(ground)->pathCount(), 1);
  EXPECT_EQ(Outline(ground)->GetPath(0).size(), 16u);  // the rim keeps every grid point on it
  ASSERT_TRUE(DigAt(ground, {2.5f, 1.5f}));
  ASSERT_EQ(Outline(ground)->pathCount(), 2);
  EXPECT_EQ(Outline(ground)->GetPath(1).size(), 4u);
  EXPECT_FALSE(Outline(ground)->OverlapPoint({2.5f, 1.5f}));
  EXPECT_TRUE(Outline(ground)->OverlapPoint({1.5f, 1.5f}));
  EXPECT_FALSE(RayAt({2.5f, 1.5f}));  // the ray target lost the cell too

  // A ball in the hole rests on the hole's floor, not pushed out onto the surface.
  auto* ball = new GameObject("ball");
  ball->transform()->SetPosition({2.5f, 1.6f});
  auto* body = ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  Frames(100);
  EXPECT_NEAR(body->position().y, 1.3f, 0.05f);

  // Opened to the surface, the two loops become one, and a ball dropped from above falls in.
  ASSERT_TRUE(DigAt(ground, {2.5f, 2.5f}));
  EXPECT_EQ(Outline(ground)->pathCount(), 1);
  body->transform()->SetPosition({2.5f, 6});
  body->SetVelocity({});
  Frames(150);
  EXPECT_NEAR(body->position().y, 1.3f, 0.05f);
}

TEST_F(GroundTest, CellsTouchingAtACornerTraceApart) {
  // Mirrored, the triangles wind the other way round.
  for (float mirror : {1.f, -1.f}) {
    MeshCreator* ground = MakeGround(2, 2, {mirror < 0 ? 10.f : 0.f, 0}, mirror);
    const float x0 = mirror < 0 ? 10 : 0;
    ASSERT_TRUE(DigAt(ground, {x0 + mirror * 0.5f, 1.5f}));
    ASSERT_TRUE(DigAt(ground, {x0 + mirror * 1.5f, 0.5f}));
    auto loops = SetPolygonCollider3D::BoundaryLoops(*ground->liveMesh());
    ASSERT_EQ(loops.size(), 2u) << mirror;
    for (auto& loop : loops) EXPECT_EQ(loop.size(), 4u) << mirror;
  }
}

TEST_F(GroundTest, ReplayingTheRecordedDigsGivesTheSameGround) {
  MeshCreator* dug = MakeGround(8, 4);
  // Every index is taken against the array as it stands: after the first cell is gone, cell 2 of
  // the generated grid is the array's second cell.
  ASSERT_TRUE(DigAt(dug, {0.5f, 0.5f}));
  EXPECT_EQ(RayAt({2.5f, 0.5f}).triangleIndex / 2, 1);
  const Vec2 more[] = {{2.5f, 0.5f}, {4.5f, 2.5f}, {4.5f, 1.5f}, {7.5f, 3.5f}, {3.5f, 1.5f}};
  for (Vec2 at : more) ASSERT_TRUE(DigAt(dug, at));
  EXPECT_EQ(dug->removedTriangles.size(), 6u);
  EXPECT_EQ(dug->removedTriangles[1], 2);

  MeshCreator* replayed = MakeGround(8, 4, {20, 0});
  for (int t : dug->removedTriangles) ASSERT_TRUE(replayed->deletePolygonDontUpdateColliders(t));
  replayed->updateColliderEdges();
  EXPECT_EQ(Triangles(replayed), Triangles(dug));
  ASSERT_EQ(Outline(replayed)->pathCount(), Outline(dug)->pathCount());
  for (int p = 0; p < Outline(dug)->pathCount(); ++p)
    EXPECT_EQ(Outline(replayed)->GetPath(p), Outline(dug)->GetPath(p));

  // Read against the first array instead, the second index would have dug cell 1.
  MeshCreator* naive = MakeGround(8, 4, {40, 0});
  naive->deletePolygonIndex(2);
  EXPECT_NE(TriangleSet(Triangles(naive)), TriangleSet(Triangles(dug)));
  EXPECT_FALSE(RayAt({41.5f, 0.5f}));
}

TEST_F(GroundTest, AHitOutsideTheMeshsTrianglesIsIgnoredAndNotRecorded) {
  MeshCreator* ground = MakeGround(3, 2);
  MakeGround(10, 2, {5, 0});  // another mesh beside it
  const std::vector<int> before = Triangles(ground);
  RaycastHit outside;
  outside.triangleIndex = ground->triangleCount();
  RaycastHit negative;
  negative.triangleIndex = -1;
  RaycastHit onTheOther = RayAt({12.5f, 0.5f});  // index 15 of the other mesh, beyond this one's 12
  ASSERT_TRUE(onTheOther);
  for (const RaycastHit& hit : {outside, negative, onTheOther}) EXPECT_FALSE(ground->raycast3D(hit));
  EXPECT_TRUE(ground->removedTriangles.empty());
  EXPECT_EQ(Triangles(ground), before);
  EXPECT_FALSE(ground->deletePolygonIndex(99));
}

TEST_F(GroundTest, AWokenCopyDigsItsOwnMesh) {
  MeshCreator* authored = MakeGround(4, 2);
  authored->gameObject()->SetActive(false);
  GameObject* copy = Instantiate(authored->gameObject());
  copy->transform()->SetPosition({10, 0});
  copy->SetActive(true);
  auto* ground = copy->GetComponent<MeshCreator>();
  ASSERT_TRUE(DigAt(ground, {10.5f, 0.5f}));
  EXPECT_EQ(ground->triangleCount(), 14);
  EXPECT_EQ(authored->triangleCount(), 16);
  EXPECT_EQ(ground->GetPolygonCollider2D()->gameObject()->transform()->parent(), copy->transform());
}

}  // namespace
}  // namespace game::test
