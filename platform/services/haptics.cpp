/*
 * Forwards impulses to one replaceable backend, created on first use and never null.
 */
#include "platform/services/haptics.h"

namespace engine {
namespace {
std::unique_ptr<HapticsBackend>& Current() {
  static std::unique_ptr<HapticsBackend> backend = std::make_unique<CountingHaptics>();
  return backend;
}
}  // namespace

void Haptics::Play(HapticImpact impact) { Current()->Play(impact); }

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  // The old backend is destroyed here, so references obtained earlier from Backend() become
  // invalid.
  Current() = backend ? std::move(backend) : std::make_unique<CountingHaptics>();
}

HapticsBackend& Haptics::Backend() { return *Current(); }

}  // namespace engine
