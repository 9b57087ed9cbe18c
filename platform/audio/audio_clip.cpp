/*
 * Loads sounds through the audio device when one opens, and otherwise works out just the length of
 * WAV files. A loader registered during static initialisation maps resource paths to files and
 * passes them to LoadFile.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <filesystem>

#include "platform/audio/internal/audio_device.h"
#include "platform/core/log.h"

namespace engine {
namespace {
// Length of a WAV file from its header and data, without an audio device; false when it is no WAV.
bool WavLength(const std::string& file, float& seconds) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &bytes)) return false;
  // Only the byte count is needed from here on.
  SDL_FreeWAV(buffer);
  // Bytes per sample frame: 16-bit stereo gives 2 * 2 = 4, so 176400 bytes at 44100 Hz last 1
  // second.
  int frame = static_cast<int>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
  seconds = frame > 0 && wav.freq > 0 ? static_cast<float>(bytes) / static_cast<float>(frame * wav.freq) : 0;
  return true;
}

[[maybe_unused]] const bool kRegistered = [] {
  Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
    // The first file that exists decides: if the .wav is there but cannot be read, the .ogg is not
    // tried.
    for (const char* ext : {".wav", ".ogg"}) {
      std::string file = Resources::FilePath(path, ext);
      std::error_code ec;
      if (!file.empty() && std::filesystem::is_regular_file(file, ec)) return AudioClip::LoadFile(file);
    }
    return nullptr;
  });
  return true;
}();
}  // namespace

AudioClip::~AudioClip() { AudioDevice::Free(chunk_); }

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  // With a device, a file that does not decode fails the load; without one, chunk_ stays null and
  // only length_ is filled.
  if (AudioDevice::EnsureOpen()) {
    clip->chunk_ = AudioDevice::Load(file);
    if (!clip->chunk_) return nullptr;
    clip->length_ = static_cast<float>(AudioDevice::Length(clip->chunk_));
  } else if (file.ends_with(".wav") && !WavLength(file, clip->length_)) {
    Log::Warning("sound '", file, "' cannot be read: ", SDL_GetError());
    return nullptr;
  }  // an OGG file without a device plays for no time
  return clip;
}

}  // namespace engine
