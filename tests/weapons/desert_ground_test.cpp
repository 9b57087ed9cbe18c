// The desert's diggable ground as the map template authors it, dug through a camera ray in a real world.
#include <algorithm>

#include "foundation/settings/map_selection.h"
#include "platform/core/layers.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/serial/templates.h"
#include "tests/platform/storage/data_folder_fixture.h"
#include "tests/weapons/ground_fixture.h"
#include "weapons/map_container.h"
#include "weapons/mesh_creator_loader.h"

namespace game::test {
namespace {

constexpr int kDesert = 1;

class DesertGroundTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    MapSelection::StoreFreshWorld(kDesert, 1);
    maps = Instantiate(Templates::Load("Maps/MapContainer"))->GetComponent<MapContainer>();
    ASSERT_NE(maps, nullptr);
    auto grounds = maps->GetComponentsInChildren<MeshCreator>(true);
    ASSERT_EQ(grounds.size(), 1u);
    ground = grounds[0];
    auto* camObject = new GameObject("Main Camera");
    camObject->tag = "MainCamera";
    camObject->transform()->SetPosition({0, 0, -10});
    camera = camObject->AddComponent<Camera>();
  }
  // Digs under a world point through the camera, as the digger does.
  bool DigThroughCamera(Vec2 at) {
    camera->transform()->SetPosition({at.x + 3, at.y - 1, -10});  // anywhere that sees it
    Vec3 screen = camera->WorldToScreenPoint({at.x, at.y, 0});
    RaycastHit hit;
    if (!Physics::Raycast(Physics::ScreenPointToRay(*camera, screen), LayerMask::GetMask({"DiggableGround"}), hit))
      return false;
    if (hit.collider->gameObject() != ground->gameObject() || !ground->raycast3D(hit)) return false;
    ground->GetComponent<MeshCreatorGenerateGridMask>()->HideAtPoint(hit.point);
    return true;
  }
  MapContainer* maps = nullptr;
  MeshCreator* ground = nullptr;
  Camera* camera = nullptr;
};

TEST_F(DesertGroundTest, IsAuthoredAsTheGeneratorMakesIt) {
  EXPECT_TRUE(ground->gameObject()->activeInHierarchy());
  EXPECT_TRUE(ground->CompareTag("Ground"));
  EXPECT_EQ(ground->gameObject()->layer, LayerMask::NameToLayer("DiggableGround"));
  ASSERT_TRUE(ground->GetPolygonCollider2D());
  EXPECT_EQ(ground->GetPolygonCollider2D()->gameObject()->name, "Collider");
  EXPECT_EQ(ground->GetPolygonCollider2D()->pathCount(), 1);  // traced when it woke
  EXPECT_EQ(MeshCreatorLoader::Current(), maps->GetComponent<MeshCreatorLoader>());
  // The authored arrays are what generateMesh makes, so saved digs replay on them.
  MeshCreator* generated = MakeGround(ground->Worldx, ground->Worldy, {0, 100});
  EXPECT_EQ(ground->vertices, generated->vertices);
  EXPECT_EQ(ground->triangles, generated->triangles);
  EXPECT_EQ(Triangles(ground), generated->triangles);
  auto* mask = ground->GetComponent<MeshCreatorGenerateGridMask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->meshCreator.Get(), ground);
  ASSERT_EQ(int(mask->Cells.size()), ground->Worldx * ground->Worldy);
  for (int n = 0; n < int(mask->Cells.size()); ++n) EXPECT_FALSE(mask->CellShown(n)) << n;
  // Each cell lies in front of the ground cell it covers.
  for (int n : {0, ground->Worldx + 3, int(mask->Cells.size()) - 1})
    EXPECT_EQ(mask->Cells[size_t(n)].GetTriangleIndex() / 2, n) << n;
}

TEST_F(DesertGroundTest, ABodyFallsIntoTheDugHole) {
  const Vec3 origin = ground->transform()->position();
  const float top = origin.y + float(ground->Worldy);
  auto* ball = new GameObject("ball");
  ball->transform()->SetPosition({0.5f, top + 2});
  auto* body = ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  Frames(100);
  EXPECT_NEAR(body->position().y, top + 0.3f, 0.05f);  // rests on the surface
  for (int row = 0; row < ground->Worldy; ++row) ASSERT_TRUE(DigThroughCamera({0.5f, top - 0.5f - float(row)}));
  Frames(100);
  EXPECT_LT(body->position().y, origin.y + 0.5f);  // down the shaft to what lies below the ground
  EXPECT_EQ(ground->GetComponent<MeshCreatorGenerateGridMask>()->destroyedmask.size(), size_t(ground->Worldy));
  EXPECT_FALSE(DigThroughCamera({0.5f, top - 0.5f}));  // nothing left to dig there
}

}  // namespace
}  // namespace game::test
