// Contact and number helpers of Utils.
#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/utils/utils.h"

namespace game {

// Maps 5 from the range 0 to 10 onto 0 to 100 as 50, and 15 as 150. The bounds lower1 and upper1
// must differ, since their difference is the divisor.
float Utils::MapRange(float lower1, float upper1, float lower2, float upper2, float value) {
  return (upper2 - lower2) * (value - lower1) / (upper1 - lower1) + lower2;
}

// Works in two passes: the first finds the mean, the second subtracts outliers from the sum.
// Impulses 1, 1 and 10 with threshold 5 have mean 4; 10 lies 6 away and is dropped, leaving 2 / 2
// = 1.
float Utils::GetAverageImpulseRemoveOutliers(const std::vector<ContactPoint2D>& buffer, int count,
                                             float outlierThreshold) {
  count = std::min(count, static_cast<int>(buffer.size()));  // a longer count is a caller error
  if (count < 1) return std::numeric_limits<float>::quiet_NaN();
  float sum = 0;
  int counted = 0;
  for (int i = 0; i < count; ++i) {
    float impulse = buffer[static_cast<size_t>(i)].normalImpulse;
    if (!std::isfinite(impulse)) continue;
    sum += impulse;
    ++counted;
  }
  // With no finite entry this is 0 / 0, so the result is NaN, as it is for no contacts.
  float mean = sum / static_cast<float>(counted);
  // Written as a negation so that a NaN threshold also returns the plain mean.
  if (count < 2 || !(outlierThreshold > Mathf::Epsilon)) return mean;
  float kept = sum;
  int keptCount = counted;
  for (int i = 0; i < count; ++i) {
    float impulse = buffer[static_cast<size_t>(i)].normalImpulse;
    if (!std::isfinite(impulse)) continue;
    if (std::abs(impulse - mean) > outlierThreshold) {
      kept -= impulse;
      --keptCount;
    }
  }
  // Impulses 0 and 10 with threshold 2 are both outliers, so their mean 5 is returned.
  return keptCount > 0 ? kept / static_cast<float>(keptCount) : mean;
}

const ContactPoint2D& Utils::GetFirstValidContact(const std::vector<ContactPoint2D>& buffer, int count) {
  for (int i = 0; i < count && i < static_cast<int>(buffer.size()); ++i)
    if (std::isfinite(buffer[static_cast<size_t>(i)].normalImpulse)) return buffer[static_cast<size_t>(i)];
  // Static, so the returned reference stays valid after the call.
  static const ContactPoint2D none{};
  return buffer.empty() ? none : buffer[0];  // an empty list is a caller error
}

// Replaces NaN only; an infinity passes through.
float Utils::NaNFallback(float f, float fallback) { return std::isnan(f) ? fallback : f; }

Vec2 Utils::NaNFallback(Vec2 f, float fallback) { return {NaNFallback(f.x, fallback), NaNFallback(f.y, fallback)}; }

Vec3 Utils::ToAbs(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

}  // namespace game
