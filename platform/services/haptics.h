// Haptic impulses behind a small backend interface, so a phone build can plug in its vibration API.
// The desktop backend feels nothing and counts what it was asked for.
#pragma once
#include <array>
#include <memory>

namespace engine {

enum class HapticImpact { Light, Medium, Heavy, Default };

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  virtual void Play(HapticImpact impact) = 0;
};

class CountingHaptics final : public HapticsBackend {
 public:
  void Play(HapticImpact impact) override { ++counts_[static_cast<size_t>(impact)]; }
  int Count(HapticImpact impact) const { return counts_[static_cast<size_t>(impact)]; }

 private:
  std::array<int, 4> counts_{};
};

class Haptics {
 public:
  static void Light() { Play(HapticImpact::Light); }
  static void Medium() { Play(HapticImpact::Medium); }
  static void Heavy() { Play(HapticImpact::Heavy); }
  // The platform's default vibration.
  static void Default() { Play(HapticImpact::Default); }
  static void Play(HapticImpact impact);
  // Takes ownership; nullptr restores a fresh counting backend.
  static void SetBackend(std::unique_ptr<HapticsBackend> backend);
  static HapticsBackend& Backend();
};

}  // namespace engine
