#include "weapons/light_flicker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace game::test {
namespace {

class LightFlickerTest : public EngineTest {
 protected:
  // A light of the given intensity with a flicker added after it, as the map templates hold them.
  LightFlicker* MakeFlicker(float intensity) {
    auto* g = new GameObject("MapLight");
    light = g->AddComponent<Light>();
    light->intensity = intensity;
    return g->AddComponent<LightFlicker>();
  }
  Light* light = nullptr;
};

// With a swing of 0.5 and a base of 2 the light stays within 1.5 ... 2 frame after frame, and moves.
TEST_F(LightFlickerTest, IntensityStaysBetweenBaseLessTheSwingAndBase) {
  LightFlicker* flicker = MakeFlicker(2);
  EXPECT_EQ(flicker->lightComp.Get(), light);
  EXPECT_FLOAT_EQ(flicker->baseIntensity, 2);
  float lo = 10, hi = -10;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    lo = std::min(lo, light->intensity);
    hi = std::max(hi, light->intensity);
  }
  EXPECT_GE(lo, 1.5f);
  EXPECT_LE(hi, 2.f);
  EXPECT_GT(hi - lo, 0.1f);
}

// Switched off, the flicker leaves the light alone; without a light it does nothing.
TEST_F(LightFlickerTest, OffOrWithoutALightNothingChanges) {
  LightFlicker* flicker = MakeFlicker(2);
  flicker->flicker = false;
  light->intensity = 3;
  Frames(20);
  EXPECT_FLOAT_EQ(light->intensity, 3);
  auto* bare = (new GameObject("bare"))->AddComponent<LightFlicker>();
  Frames(2);
  EXPECT_FALSE(bare->lightComp);
}

}  // namespace
}  // namespace game::test
