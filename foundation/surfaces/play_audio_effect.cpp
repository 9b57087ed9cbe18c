/*
 * Picks random clips, either from one list or from a list chosen by impact speed, and registers
 * the loaders that build both kinds of asset from JSON. A null clip is a normal result that
 * callers must handle.
 */
#include "foundation/surfaces/play_audio_effect.h"

#include "foundation/utils/data_asset.h"
#include "platform/core/random.h"

namespace game {

std::shared_ptr<AudioClip> PlayAudioEffect::RandomOf(const ClipList& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

std::shared_ptr<AudioClip> PlayAudioEffect::GetRandomClip() const { return RandomOf(AudioClips); }

// A speed of 40 is still light and 40.5 is medium; an empty band list gives nullptr too.
std::shared_ptr<AudioClip> PlayAudioEffectVelocity::GetRandomClip(float velocity) const {
  if (velocity > 20 && velocity <= 40) return RandomOf(LightImpact);
  if (velocity > 40 && velocity < 50) return RandomOf(MediumImpact);
  if (velocity > 50) return RandomOf(HighImpact);
  return nullptr;
}

namespace {
bool RegisterLoaders() {
  Resources::RegisterLoader<PlayAudioEffect>([](const std::string& path) -> std::shared_ptr<PlayAudioEffect> {
    Json doc;
    if (!DataAssets::ReadDocument(path, doc)) return nullptr;
    // The document's type decides the class built, so a holder of a base pointer can later find
    // the velocity kind by dynamic_cast.
    if (doc.value("type", std::string()) == "PlayAudioEffectVelocity") {
      auto asset = std::make_shared<PlayAudioEffectVelocity>();
      DataAssets::ReadFields(*asset, doc, "PlayAudioEffectVelocity");
      return asset;
    }
    auto asset = std::make_shared<PlayAudioEffect>();
    DataAssets::ReadFields(*asset, doc, "PlayAudioEffect");
    return asset;
  });
  DataAssets::RegisterLoader<PlayAudioEffectVelocity>("PlayAudioEffectVelocity");
  return true;
}
[[maybe_unused]] const bool registered = RegisterLoaders();
}  // namespace

}  // namespace game
