#include "platform/render/internal/still_draws.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/render/render_device.h"

namespace engine::internal {
namespace {

// Frames the same leading draws must come in a row before they are kept (a lead that keeps changing is
// not redrawn into a picture more than once in so many frames), and the fewest worth keeping.
constexpr int kStillFrames = 10, kFewestDraws = 2;

struct Picture {
  SDL_Texture* texture = nullptr;
  std::vector<uint64_t> draws;  // what it stands for, in order
  int64_t camera = 0;
  SDL_Color clear{0, 0, 0, 255};
  int w = 0, h = 0;
  uint32_t generation = 0;
};

struct State {
  bool active = false;
  int64_t camera = 0;
  SDL_Color clear{0, 0, 0, 255};
  Picture picture;
  // This frame: every draw and its hash; the draws held back while they match the picture.
  std::vector<DrawCommand> frame;
  std::vector<uint64_t> hashes;
  size_t held = 0;
  bool matching = false;
  // The last frame's draws, and how long their common lead has stayed the same length.
  std::vector<uint64_t> before;
  int64_t beforeCamera = 0;
  size_t still = 0;
  int stillFrames = 0;
} s;

uint64_t Mix(uint64_t h, std::string_view bytes) {
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}
template <class T> uint64_t Mix(uint64_t h, const T& value) {
  return Mix(h, std::string_view(reinterpret_cast<const char*>(&value), sizeof(T)));
}

uint64_t Hash(const DrawCommand& cmd) {
  uint64_t h = 1469598103934665603ull;
  h = Mix(h, cmd.texture);
  // The pixels as uploaded for this draw (a change since the last one is uploaded now).
  if (cmd.texture) cmd.texture->Handle();
  h = Mix(h, cmd.texture ? cmd.texture->HandleStamp() : 0);
  h = Mix(h, cmd.blend);
  h = Mix(h, Color32::FromColor(cmd.add));
  SDL_Rect clip = cmd.clip.value_or(SDL_Rect{-1, -1, -1, -1});
  h = Mix(h, clip);
  h = Mix(h, std::string_view(reinterpret_cast<const char*>(cmd.vertices.data()),
                              cmd.vertices.size() * sizeof(SDL_Vertex)));
  return Mix(h, std::string_view(reinterpret_cast<const char*>(cmd.indices.data()), cmd.indices.size() * sizeof(int)));
}

// A picture made on an earlier renderer went with it.
void DropPicture() {
  if (s.picture.texture && s.picture.generation == RenderDevice::Generation()) SDL_DestroyTexture(s.picture.texture);
  s.picture = {};
}

// Draws the held-back draws after all: the frame left the picture's lead.
void DrawHeld() {
  for (size_t i = s.frame.size() - s.held; i < s.frame.size(); ++i) Execute(s.frame[i]);
  s.held = 0;
  s.matching = false;
}

void Keep(SDL_Renderer* r, size_t count) {
  DropPicture();
  const int w = RenderDevice::Width(), h = RenderDevice::Height();
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) return;
  SDL_SetRenderTarget(r, t);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, s.clear.r, s.clear.g, s.clear.b, 255);
  SDL_RenderClear(r);
  for (size_t i = 0; i < count; ++i) Execute(s.frame[i]);
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  s.picture = {t,
               std::vector<uint64_t>(s.hashes.begin(), s.hashes.begin() + long(count)),
               s.camera,
               s.clear,
               w,
               h,
               RenderDevice::Generation()};
}

}  // namespace

void BeginStillDraws(int64_t camera, SDL_Color clear) {
  SDL_Renderer* r = RenderDevice::Sdl();
  // Software only, on the output, opaque clears only (the picture replaces what was under it), and not
  // while a benchmark records what the frame draws.
  s.active = r && RenderDevice::IsSoftware() && !SDL_GetRenderTarget(r) && clear.a == 255 && !IsRecordingDraws();
  if (!s.active) return;
  s.camera = camera;
  s.clear = clear;
  s.frame.clear();
  s.hashes.clear();
  s.held = 0;
  const Picture& p = s.picture;
  const bool sameClear = p.clear.r == clear.r && p.clear.g == clear.g && p.clear.b == clear.b;
  if (p.texture && (p.camera != camera || !sameClear || p.generation != RenderDevice::Generation() ||
                    p.w != RenderDevice::Width() || p.h != RenderDevice::Height()))
    DropPicture();
  s.matching = s.picture.texture != nullptr;
}

bool TakeStillDraw(const DrawCommand& cmd) {
  if (!s.active) return false;
  const size_t i = s.hashes.size();
  s.hashes.push_back(Hash(cmd));
  s.frame.push_back(cmd);
  if (!s.matching) return false;
  if (s.hashes[i] != s.picture.draws[i]) {
    s.frame.pop_back();
    DrawHeld();
    s.frame.push_back(cmd);
    return false;
  }
  ++s.held;
  if (i + 1 == s.picture.draws.size()) {
    // The whole lead matched: the picture, opaque, stands for the clear and every draw in it.
    SDL_Renderer* r = RenderDevice::Sdl();
    DropPendingClear();
    SDL_SetTextureBlendMode(s.picture.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r, s.picture.texture, nullptr, nullptr);
    s.held = 0;
    s.matching = false;
  }
  return true;
}

void EndStillDraws() {
  if (!s.active) return;
  s.active = false;
  if (s.held > 0) DrawHeld();
  // The lead this frame shares with the last one; kept once it has stayed the same for a while.
  size_t lead = 0;
  if (s.beforeCamera == s.camera)
    while (lead < s.hashes.size() && lead < s.before.size() && s.hashes[lead] == s.before[lead]) ++lead;
  if (lead == s.still) ++s.stillFrames;
  else s.still = lead, s.stillFrames = 0;
  const bool kept = s.picture.texture && s.picture.draws.size() == lead &&
                    std::equal(s.picture.draws.begin(), s.picture.draws.end(), s.hashes.begin());
  if (s.stillFrames >= kStillFrames && lead >= kFewestDraws && !kept) Keep(RenderDevice::Sdl(), lead);
  s.before = std::move(s.hashes);
  s.beforeCamera = s.camera;
  s.hashes.clear();
  s.frame.clear();
}

int StillDrawCount() { return static_cast<int>(s.picture.draws.size()); }

void ResetStillDraws() {
  DropPicture();
  s = State{};
}

}  // namespace engine::internal
