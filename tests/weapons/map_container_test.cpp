// The real map template: what each map carries beside its walls.
#include "weapons/map_container.h"

#include "platform/serial/templates.h"
#include "tests/platform/storage/data_folder_fixture.h"
#include "weapons/light_flicker.h"

namespace game::test {
namespace {

class MapContainerTest : public DataFolderTest {
 protected:
  MapContainer* LoadMaps() {
    GameObject* copy = Instantiate(Templates::Load("Maps/MapContainer"));
    return copy ? copy->GetComponent<MapContainer>() : nullptr;
  }
};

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

}  // namespace
}  // namespace game::test
