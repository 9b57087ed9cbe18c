/*
 * Checks the table from stored level to decibels: only the whole levels 0 to 3 have a value, while
 * fractions, negatives, 4 and NaN give an empty optional.
 */
#include "foundation/audio/volume_levels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace game {
namespace {

TEST(VolumeLevels, LevelsMapToDecibelsAndAnythingElseLeavesTheMixerAlone) {
  const struct {
    float level;
    std::optional<float> db;
  } cases[] = {
      {0, -80.f},           {1, -40.f},         {2, -20.f},        {3, 0.f},
      {1.5f, std::nullopt}, {-1, std::nullopt}, {4, std::nullopt}, {std::nanf(""), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(VolumeLevels::ToDecibels(c.level), c.db);
  }
}

}  // namespace
}  // namespace game
