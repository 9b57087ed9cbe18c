// Clocks of the frame loop. Scaled values follow timeScale; unscaled and real ones do not.
#pragma once
#include <cstdint>

namespace engine {

struct Time {
  // Scaled seconds of the current frame (inside FixedUpdate: fixedDeltaTime).
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  // Scaled seconds since start (inside FixedUpdate: fixedTime).
  static inline float time = 0;
  static inline float unscaledTime = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0;
  static inline float timeScale = 1;
  // The most scaled time one frame may advance (limits fixed-step catch-up).
  static inline float maximumDeltaTime = 1.f / 3.f;
  // Seconds of real time since start; follows --fixed-frame-time in deterministic runs.
  static inline double realtimeSinceStartup = 0;
  static inline int64_t frameCount = 0;
  static inline int64_t fixedStepCount = 0;
  static inline bool inFixedTimeStep = false;

  static void Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    maximumDeltaTime = 1.f / 3.f;
    realtimeSinceStartup = 0;
    frameCount = fixedStepCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace engine
