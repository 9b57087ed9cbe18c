/*
 * Keeps the enabled listeners in a shared list, in the order they were enabled, and answers where
 * sound is heard from.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/engine_statics.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/serial/type_registry.h"

namespace engine {
namespace {
struct Listeners {
  std::vector<AudioListener*> enabled;
  Vec3 fallback;
};
Listeners& L() {
  static Listeners l;
  return l;
}
// A new engine run hears at full volume.
[[maybe_unused]] const bool kVolumeReset = EngineStatics::Register([] { AudioListener::volume = 1; });
}  // namespace

Vec3 AudioListener::Position() {
  // When the front listener is disabled, the one enabled next after it takes over.
  if (!L().enabled.empty()) return L().enabled.front()->transform()->position();
  if (Camera* c = Camera::main()) return c->transform()->position();
  return L().fallback;
}

void AudioListener::SetPosition(Vec3 p) { L().fallback = p; }

void AudioListener::OnEnable() { L().enabled.push_back(this); }
// The list holds plain pointers, so a listener has to leave it before it is destroyed.
void AudioListener::OnDisable() { std::erase(L().enabled, this); }

ENGINE_REGISTER_COMPONENT(AudioListener);

}  // namespace engine
