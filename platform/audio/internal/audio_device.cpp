/*
 * Plays decoded sounds through one process-wide mixer whose state sits in a single Device record.
 * Load is the call that opens the mixer; the playing, freeing and gain calls do nothing while it
 * is closed. A chunk goes from Load, optionally through Pitched, to Play, which returns the
 * channel number that Stop and SetGain take. Resampled copies belong to the cache here, and Free
 * drops them together with their source.
 */
#include "platform/audio/internal/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/core/log.h"

namespace engine {
namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 32;

struct Device {
  bool tried = false;
  bool open = false;
  int frequency = kFrequency, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  std::map<std::pair<const Mix_Chunk*, int>, Mix_Chunk*> pitched;  // (source, pitch × 100)
};
// Never destroyed: clips cached in static tables may be freed after main returns.
Device& D() {
  static Device* d = new Device;
  return *d;
}

// driver: nullptr for SDL's choice, else the name of the driver to force.
bool TryOpen(const char* driver) {
  if (driver) {
    // SDL picks its driver when the audio subsystem starts, so the subsystem is shut down and the
    // variable set before the init below.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", driver, 1);
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}
}  // namespace

bool AudioDevice::EnsureOpen() {
  Device& d = D();
  if (d.tried) return d.open;
  // Set before the attempt, so a failure is remembered and later calls return false without
  // retrying until Close resets the record.
  d.tried = true;
  d.open = TryOpen(nullptr) || TryOpen("dummy");
  if (!d.open) {
    Log::Warning("no audio device (", SDL_GetError(), "); the game runs silent");
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  int channels = 2;
  // The mixer may have opened with other values than requested; Length and Pitched compute with
  // the real ones.
  Mix_QuerySpec(&d.frequency, &d.format, &channels);
  d.channels = channels;
  return true;
}

bool AudioDevice::IsOpen() { return D().open; }

void AudioDevice::Close() {
  Device& d = D();
  if (d.open) {
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : d.pitched) Mix_FreeChunk(chunk);
    d.pitched.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  d = Device{};
}

Mix_Chunk* AudioDevice::Load(const std::string& file) {
  if (!EnsureOpen()) return nullptr;
  Mix_Chunk* c = Mix_LoadWAV(file.c_str());
  if (!c) Log::Warning("sound '", file, "' cannot be decoded: ", Mix_GetError());
  return c;
}

void AudioDevice::Free(Mix_Chunk* chunk) {
  if (!chunk || !D().open) return;
  auto& p = D().pitched;
  // Copies must go with their source: a later chunk at the same address would otherwise find them
  // under its key.
  for (auto it = p.begin(); it != p.end();) {
    if (it->first.first == chunk) {
      Mix_FreeChunk(it->second);
      it = p.erase(it);
    } else {
      ++it;
    }
  }
  Mix_FreeChunk(chunk);
}

double AudioDevice::Length(const Mix_Chunk* chunk) {
  const Device& d = D();
  if (!chunk || d.frequency <= 0) return 0;
  // With 16-bit stereo a frame is 4 bytes, so 176400 bytes at 44100 Hz make 1 second.
  int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(d.format) / 8) * d.channels;
  return bytesPerFrame > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / d.frequency : 0;
}

Mix_Chunk* AudioDevice::Pitched(Mix_Chunk* chunk, float pitch) {
  Device& d = D();
  // Rounding to hundredths limits the copies per chunk; 1.004 gives key 100 and plays the source
  // itself.
  int key = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 3.f) * 100));
  if (!chunk || !d.open || key == 100 || d.format != AUDIO_S16SYS) return chunk;
  if (auto it = d.pitched.find({chunk, key}); it != d.pitched.end()) return it->second;
  const auto* in = reinterpret_cast<const Sint16*>(chunk->abuf);
  size_t frames = chunk->alen / (sizeof(Sint16) * static_cast<size_t>(d.channels));
  double step = key / 100.0;
  // Pitch 2 steps two source frames per output frame, so 44100 frames become 22050.
  size_t outFrames = static_cast<size_t>(frames / step);
  if (frames < 2 || outFrames == 0) return chunk;
  Uint32 bytes = static_cast<Uint32>(outFrames * d.channels * sizeof(Sint16));
  auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
  if (!out) return chunk;
  for (size_t f = 0; f < outFrames; ++f) {
    double src = f * step;
    // Keeps i + 1 inside the buffer. With 4 frames at step 0.5, f = 7 gives src 3.5, i = 2 and k =
    // 1, which is the last frame.
    size_t i = std::min(static_cast<size_t>(src), frames - 2);
    double k = std::min(1.0, src - static_cast<double>(i));
    for (int c = 0; c < d.channels; ++c) {
      double a = in[i * d.channels + c], b = in[(i + 1) * d.channels + c];
      out[f * d.channels + c] = static_cast<Sint16>(a + (b - a) * k);
    }
  }
  Mix_Chunk* made = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), bytes);
  if (!made) {
    SDL_free(out);
    return chunk;
  }
  made->allocated = 1;  // Mix_FreeChunk releases the buffer
  d.pitched[{chunk, key}] = made;
  return made;
}

int AudioDevice::Play(Mix_Chunk* chunk, bool loop) {
  if (!chunk || !D().open) return -1;
  return Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
}

void AudioDevice::Stop(int channel, const Mix_Chunk* chunk) {
  if (channel < 0 || !D().open) return;
  // The channel may have passed to another sound since, and Mix_GetChunk still names a chunk that
  // has ended, so both tests are needed.
  if (Mix_Playing(channel) && Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
}

void AudioDevice::SetGain(int channel, float gain) {
  if (channel < 0 || !D().open) return;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

}  // namespace engine
