/*
 * Checks the contact helpers and small number helpers on plain values, with no scene. Contact
 * lists are built from impulses alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/utils/utils.h"

namespace game {
namespace {

std::vector<ContactPoint2D> Contacts(std::initializer_list<float> impulses) {
  std::vector<ContactPoint2D> out;
  for (float i : impulses) out.push_back({.normalImpulse = i});
  return out;
}

TEST(UtilsContacts, AverageImpulseWithoutOutliers) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::nanf("");
  const struct {
    const char* name;
    std::vector<ContactPoint2D> buffer;
    int count;
    float threshold;
    float expected;  // NaN: expect NaN
  } cases[] = {
      {"every entry an outlier falls back to the mean", Contacts({10, 10, 10, 40}), 4, 1, 17.5f},
      {"one outlier dropped", Contacts({10, 10.5f, 9.5f, 40}), 4, 10, 10},
      {"count 1 skips the outlier pass", Contacts({7, 100}), 1, 1, 7},
      {"non-finite entries are skipped", Contacts({nan, 4, inf, 4}), 4, 1, 4},
      {"threshold 0 returns the mean", Contacts({1, 3}), 2, 0, 2},
      {"count below 1", Contacts({1}), 0, 1, nan},
      {"count beyond the list is cut to it", Contacts({2, 2}), 5, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float r = Utils::GetAverageImpulseRemoveOutliers(c.buffer, c.count, c.threshold);
    if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(r));
    else EXPECT_FLOAT_EQ(r, c.expected);
    // The Folks version is held only to returning NaN for the same inputs; its values are not
    // compared.
    EXPECT_EQ(std::isnan(r), std::isnan(Folks::Utils::GetAverageImpulseRemoveOutliers(c.buffer, c.count, c.threshold)));
  }
}

TEST(UtilsContacts, FirstValidContactAndNumberHelpers) {
  auto b = Contacts({std::nanf(""), 3, 5});
  EXPECT_EQ(Utils::GetFirstValidContact(b, 3).normalImpulse, 3);
  EXPECT_TRUE(std::isnan(Utils::GetFirstValidContact(b, 1).normalImpulse)) << "none valid: entry 0";
  // Maps 0.7071 from the range 0.01 to 1 onto 20 to 1.25, a falling range: 0.6971 / 0.99 is
  // 0.7041, and 20 - 18.75 * 0.7041 is about 6.797.
  EXPECT_NEAR(Utils::MapRange(0.01f, 1, 20, 1.25f, 0.70710677f), 6.79722f, 1e-5f);
  EXPECT_EQ(Utils::NaNFallback(std::nanf(""), 2), 2);
  EXPECT_TRUE(std::isinf(Utils::NaNFallback(std::numeric_limits<float>::infinity(), 2)));
  // Components are replaced one by one, so the valid 1 survives.
  EXPECT_EQ(Utils::NaNFallback(Vec2{std::nanf(""), 1}, 0), Vec2(0, 1));
  EXPECT_EQ(Utils::ToAbs({-1, 2, -3}), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace game
