// The user's volume levels 0..3 as mixer attenuation: −80, −40, −20 and 0 dB.
#pragma once
#include <optional>

namespace game::VolumeLevels {

// The attenuation of a level, or nothing for a value that is not a level (the parameter stays as it is).
inline std::optional<float> ToDecibels(float level) {
  if (level == 0) return -80.f;
  if (level == 1) return -40.f;
  if (level == 2) return -20.f;
  if (level == 3) return 0.f;
  return std::nullopt;
}

}  // namespace game::VolumeLevels
