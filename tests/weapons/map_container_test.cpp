// The real map template: what each map carries beside its walls.
#include "weapons/map_container.h"

#include "foundation/settings/map_selection.h"
#include "platform/serial/templates.h"
#include "tests/platform/storage/data_folder_fixture.h"
#include "weapons/light_flicker.h"
#include "weapons/mesh_creator_generate_grid_mask.h"

namespace game::test {
namespace {

class MapContainerTest : public DataFolderTest {
 protected:
  MapContainer* LoadMaps() {
    GameObject* copy = Instantiate(Templates::Load("Maps/MapContainer"));
    return copy ? copy->GetComponent<MapContainer>() : nullptr;
  }
  // A container of two maps: the first holds masks at (-10, 0) and, switched off, (6, 2) under a
  // child; the second one mask at (3, 3). It wakes with the stored choice.
  MapContainer* TwoMapsWithMasks() {
    auto* root = new GameObject("MapContainer");
    root->SetActive(false);
    auto* container = root->AddComponent<MapContainer>();
    for (int m = 0; m < 2; ++m) {
      auto* map = new GameObject(m == 0 ? "Desert" : "Forest");
      map->transform()->SetParent(root->transform());
      container->maps.push_back({.MapObject = map, .walls = {}});
    }
    AddMask(container->maps[0].MapObject.Get(), {-10, 0});
    auto* part = new GameObject("Part");
    part->transform()->SetParent(container->maps[0].MapObject->transform());
    part->SetActive(false);
    AddMask(part, {6, 2});
    AddMask(container->maps[1].MapObject.Get(), {3, 3});
    root->SetActive(true);
    return container;
  }
  MeshCreatorGenerateGridMask* AddMask(GameObject* parent, Vec2 at) {
    auto* g = new GameObject("Ground");
    g->transform()->SetParent(parent->transform());
    g->transform()->SetPosition({at.x, at.y, 4});
    masks.push_back(g->AddComponent<MeshCreatorGenerateGridMask>());
    return masks.back();
  }
  std::vector<MeshCreatorGenerateGridMask*> masks;
  static std::vector<MeshCreatorGenerateGridMask*> Listed(const MapContainer* c) {
    std::vector<MeshCreatorGenerateGridMask*> out;
    for (const auto& m : c->meshCreatorGenerateGridMasks) out.push_back(m.Get());
    return out;
  }
};

// The shown map's masks are collected, inactive ones included; showing another map (as a saved slot
// on another map would) collects that map's masks instead.
TEST_F(MapContainerTest, CollectsTheShownMapsGridMasksAgainOnEveryShow) {
  MapContainer* container = TwoMapsWithMasks();
  EXPECT_EQ(Listed(container), (std::vector{masks[0], masks[1]}));
  container->ShowMap(1, 1);
  EXPECT_EQ(Listed(container), (std::vector{masks[2]}));
  container->ShowMap(0, 0);
  EXPECT_EQ(Listed(container), (std::vector{masks[0], masks[1]}));
}

// The mask nearest a point in x and y: the first on a tie, none when the map has none.
TEST_F(MapContainerTest, ClosestMeshIsTheNearestMaskOfTheShownMap) {
  MapContainer* container = TwoMapsWithMasks();
  struct Case {
    Vec2 point;
    int expected;
  };
  for (const Case& c : {Case{{-9, 5}, 0}, Case{{5, 0}, 1}, Case{{-2, 1}, 0}, Case{{100, -50}, 1}}) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(container->GetClosestMesh(c.point), masks[c.expected]);
  }
  DestroyImmediate(masks[0]->gameObject());
  EXPECT_EQ(container->GetClosestMesh({-9, 5}), masks[1]);
  DestroyImmediate(masks[1]->gameObject());
  EXPECT_EQ(container->GetClosestMesh({0, 0}), nullptr);
}

// Every map has a light that flickers below its authored intensity; only the shown map's light draws.
TEST_F(MapContainerTest, EveryMapHasAFlickeringLight) {
  MapContainer* maps = LoadMaps();
  ASSERT_NE(maps, nullptr);
  Frames(30);
  for (size_t i = 0; i < maps->maps.size(); ++i) {
    SCOPED_TRACE(i);
    GameObject* map = maps->maps[i].MapObject.Get();
    ASSERT_NE(map, nullptr);
    auto* flicker = map->GetComponentInChildren<LightFlicker>(true);
    ASSERT_NE(flicker, nullptr);
    auto* light = flicker->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_GT(light->range, 0);
    EXPECT_EQ(light->isActiveAndEnabled(), static_cast<int>(i) == maps->shownMap());
    if (static_cast<int>(i) != maps->shownMap()) continue;
    EXPECT_EQ(flicker->lightComp.Get(), light);
    EXPECT_GT(flicker->baseIntensity, flicker->flickerIntensity);
    EXPECT_LE(light->intensity, flicker->baseIntensity);
    EXPECT_GE(light->intensity, flicker->baseIntensity - flicker->flickerIntensity);
  }
}

// On the real template the desert lists its diggable ground's mask, the closest from anywhere; the
// forest has none.
TEST_F(MapContainerTest, TheDesertListsItsGroundMask) {
  MapSelection::StoreFreshWorld(1, 1);
  MapContainer* maps = LoadMaps();
  ASSERT_NE(maps, nullptr);
  ASSERT_EQ(maps->meshCreatorGenerateGridMasks.size(), 1u);
  MeshCreatorGenerateGridMask* mask = maps->meshCreatorGenerateGridMasks[0].Get();
  ASSERT_NE(mask, nullptr);
  EXPECT_TRUE(mask->gameObject()->CompareTag("Ground"));
  EXPECT_EQ(maps->GetClosestMesh({-40, 20}), mask);
  maps->ShowMap(0, 1);
  EXPECT_TRUE(maps->meshCreatorGenerateGridMasks.empty());
  EXPECT_EQ(maps->GetClosestMesh({0, 0}), nullptr);
}

}  // namespace
}  // namespace game::test
