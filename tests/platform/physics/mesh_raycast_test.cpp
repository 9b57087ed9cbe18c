/*
 * Casts 3D rays at flat grid meshes and checks which collider and which triangle they report. The
 * grids have a fixed triangle order, so the expected index follows from the cell under the ray by
 * arithmetic. Most rays start at z = -10 and run along +z, which makes the hit distance the
 * plane's z plus 10. The tests then vary the object's pose, the mesh, the layer mask and the
 * range, and finally take the ray from a camera.
 */
#include <memory>

#include "platform/physics/mesh_collider.h"
#include "platform/physics/raycast.h"
#include "platform/render/camera.h"
#include "tests/platform/physics/physics_fixture.h"

namespace engine::test {
namespace {

using MeshRaycastTest = PhysicsTest;

// A w by h grid of unit cells, two triangles each, vertex (j, i) at index i * (w + 1) + j.
std::shared_ptr<Mesh> Grid(int w, int h) {
  auto m = std::make_shared<Mesh>();
  for (int i = 0; i <= h; ++i)
    for (int j = 0; j <= w; ++j) m->vertices.push_back({float(j), float(i), 0});
  for (int r = 0; r < h; ++r)
    for (int k = 0; k < w; ++k) {
      // The cell's lower-left vertex; a + 1 is to its right and a + w + 1 is above it.
      int a = r * (w + 1) + k;
      // Cell k of row r gets triangles 2 * (r * w + k) for its lower-left half and the next index
      // for its upper-right half. Halving a reported index therefore gives the cell.
      m->triangles.insert(m->triangles.end(), {a, a + w + 1, a + 1, a + 1, a + w + 1, a + w + 2});
    }
  return m;
}

MeshCollider* GridCollider(int w, int h, Vec3 pos = {}, int layer = 0) {
  GameObject* g = PhysicsTest::Make("grid", pos);
  g->transform()->SetPosition(pos);  // with its z
  g->layer = layer;
  auto* c = g->AddComponent<MeshCollider>();
  c->SetSharedMesh(Grid(w, h));
  return c;
}

Ray Down(Vec2 at, float z = -10) { return {{at.x, at.y, z}, {0, 0, 1}}; }

TEST_F(MeshRaycastTest, ReportsTheTriangleUnderThePoint) {
  MeshCollider* c = GridCollider(10, 4);
  struct Case {
    Vec2 at;
    int triangle;
  } cases[] = {
      {{0.2f, 0.2f}, 0},       // lower-left half of cell 0
      {{0.8f, 0.8f}, 1},       // its partner over the diagonal
      {{3.2f, 2.3f}, 2 * 23},  // cell 3 of row 2
      {{9.9f, 3.95f}, 2 * 39 + 1}, {{-0.5f, 1}, -1}, {{4, 4.5f}, -1},
  };
  for (const Case& k : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(Down(k.at), Physics::kAllLayers, hit);
    EXPECT_EQ(got, k.triangle >= 0) << k.at.x << "," << k.at.y;
    // Checked on a miss as well: the index then has to be -1.
    EXPECT_EQ(hit.triangleIndex, k.triangle) << k.at.x << "," << k.at.y;
    if (got) {
      EXPECT_EQ(hit.collider.Get(), c);
      EXPECT_NEAR(hit.point.x, k.at.x, 1e-5f);
      EXPECT_EQ(hit.point.z, 0);
      EXPECT_NEAR(hit.distance, 10, 1e-5f);
    }
  }
}

TEST_F(MeshRaycastTest, FollowsTheObjectsPoseAndTheNewTriangleArray) {
  MeshCollider* c = GridCollider(4, 4, {10, 0, 2});
  c->transform()->SetLocalScale({2, 0.5f, 1});
  c->transform()->SetRotation(90);  // local x runs along world y
  RaycastHit hit;
  // Local (1.5, 0.5) → world (10 - 0.25, 3).
  ASSERT_TRUE(Physics::Raycast(Down({9.75f, 3}), Physics::kAllLayers, hit));
  EXPECT_EQ(hit.triangleIndex / 2, 1);
  EXPECT_EQ(hit.point.z, 2);
  // Cells 0 and 1 gone: cell 2 is now the array's first.
  auto m = std::make_shared<Mesh>(*c->sharedMesh());
  // Two cells are four triangles, or twelve indices. The edit goes to a copy of the mesh, which is
  // then set on the collider.
  m->triangles.erase(m->triangles.begin(), m->triangles.begin() + 12);
  c->SetSharedMesh(m);
  EXPECT_FALSE(Physics::Raycast(Down({9.75f, 1}), Physics::kAllLayers, hit));  // local (0.5, 0.5): dug
  ASSERT_TRUE(Physics::Raycast(Down({9.75f, 5}), Physics::kAllLayers, hit));   // local (2.5, 0.5)
  // The index counts in the current array, so the former cell 2 now reports 0.
  EXPECT_EQ(hit.triangleIndex / 2, 0);
}

TEST_F(MeshRaycastTest, NearestPlaneOnTheMaskWins) {
  // The farther plane is created first, so a result that merely followed creation order would
  // fail. The planes are 13 and 11 away from the ray's origin.
  MeshCollider* back = GridCollider(4, 4, {0, 0, 3}, 0);
  MeshCollider* front = GridCollider(4, 4, {0, 0, 1}, 8);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Down({1, 1}), Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider.Get(), front);
  ASSERT_TRUE(Physics::Raycast(Down({1, 1}), ~(1u << 8), hit));
  EXPECT_EQ(hit.collider.Get(), back);
  EXPECT_FALSE(Physics::Raycast(Down({1, 1}), 1u << 3, hit));
  // The miss also clears what the previous successful cast left in hit.
  EXPECT_FALSE(hit);
  // Behind the origin, too far, parallel, switched off.
  EXPECT_FALSE(Physics::Raycast(Down({1, 1}, 5), Physics::kAllLayers, hit));
  // The nearest plane is 11 away, just beyond this limit of 10.5.
  EXPECT_FALSE(Physics::Raycast(Down({1, 1}), Physics::kAllLayers, hit, 10.5f));
  EXPECT_FALSE(Physics::Raycast({{1, 1, 0}, {1, 0, 0}}, Physics::kAllLayers, hit));
  front->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Down({1, 1}), Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider.Get(), back);
}

TEST_F(MeshRaycastTest, CameraRayGoesThroughTheScreenPoint) {
  MeshCollider* c = GridCollider(8, 8);
  auto* cam = PhysicsTest::Make("camera", {3, 2})->AddComponent<Camera>();
  cam->transform()->SetPosition({3, 2, -10});
  // A round trip: the world point goes to the screen and comes back as a ray, which has to meet
  // the z = 0 plane at the same point.
  Vec3 screen = cam->WorldToScreenPoint({5.2f, 6.7f, 0});
  Ray ray = Physics::ScreenPointToRay(*cam, screen);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider.Get(), c);
  EXPECT_NEAR(hit.point.x, 5.2f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 6.7f, 1e-3f);
  // The point (5.2, 6.7) lies in column 5 of row 6, which is cell 53 in a grid 8 wide.
  EXPECT_EQ(hit.triangleIndex / 2, 6 * 8 + 5);
}

}  // namespace
}  // namespace engine::test
