#include "platform/render/internal/ready_copies.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/render_device.h"

namespace engine::internal {
namespace {

struct Key {
  uint64_t stamp;  // the texture's pixels, or its silhouette's
  int w, h;
  uint32_t color;
  // The quad relative to the first covered pixel, and its texture coordinates.
  float x0, y0, x1, y1, u0, v0, u1, v1;
  // For a turned quad, its grid point less the whole pixels its centre moved; zero for upright ones.
  int turn[6] = {0, 0, 0, 0, 0, 0};
  bool turned = false;
  // For a run of triangles, its vertices relative to the copy's first pixel: position, texture coordinate,
  // colour (two channels in each).
  std::vector<float> run;
  bool operator==(const Key&) const = default;
};
struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<uint64_t>()(k.stamp) ^ (size_t(k.w) << 20) ^ size_t(k.h) ^ (size_t(k.color) << 32);
    for (float v : {k.x0, k.y0, k.x1, k.y1, k.u0, k.v0, k.u1, k.v1}) h = h * 1000003u ^ std::hash<float>()(v);
    for (int v : k.turn) h = h * 1000003u ^ std::hash<int>()(v);
    for (float v : k.run) h = h * 1000003u ^ std::hash<float>()(v);
    return h;
  }
};
struct Kept {
  SDL_Texture* texture = nullptr;
  uint64_t lastFrame = 0;
  int64_t pixels = 0;
  bool opaque = false;  // every pixel of a run's copy is opaque
};
struct Cache {
  std::unordered_map<Key, Kept, KeyHash> copies;
  // Runs asked for this frame and the one before, not kept yet.
  std::unordered_set<size_t> runsNow, runsBefore;
  uint64_t frame = 0;
  int64_t pixels = 0;
  uint32_t generation = 0;
};
Cache& C() {
  static Cache c;
  return c;
}

// Copies not drawn for this many frames are freed.
constexpr uint64_t kKeepFrames = 30;

// Copies made on an earlier renderer went with it.
Cache& Current() {
  Cache& c = C();
  if (c.generation != RenderDevice::Generation()) {
    c.copies.clear();
    c.runsNow.clear();
    c.runsBefore.clear();
    c.pixels = 0;
    c.generation = RenderDevice::Generation();
  }
  return c;
}

// Texel index along one axis for each covered pixel: the texel under the pixel's centre.
std::vector<int> Texels(float e0, float e1, float t0, float t1, int first, int count, int size) {
  std::vector<int> out(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    float t = t0 + (float(first + i) + 0.5f - e0) / (e1 - e0) * (t1 - t0);
    out[static_cast<size_t>(i)] = std::clamp(static_cast<int>(std::floor(t * float(size))), 0, size - 1);
  }
  return out;
}

// A channel times a tint channel, as SDL's colour and alpha modulation rounds it.
uint8_t Tint(uint8_t c, uint8_t tint) { return static_cast<uint8_t>(c * tint / 255); }

Color32 Shown(Color32 c, bool silhouette, SDL_Color tint, bool tinted) {
  if (silhouette) c = {255, 255, 255, c.a};
  return tinted ? Color32{Tint(c.r, tint.r), Tint(c.g, tint.g), Tint(c.b, tint.b), Tint(c.a, tint.a)} : c;
}

bool Readable(const Texture2D& texture) {
  return texture.width() > 0 && texture.height() > 0 &&
         texture.GetPixels32().size() == size_t(texture.width()) * size_t(texture.height());
}

SDL_Texture* Upload(SDL_Renderer* r, const std::vector<Color32>& out, int w, int h) {
  SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!made) return nullptr;
  SDL_UpdateTexture(made, nullptr, out.data(), w * 4);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  return made;
}

SDL_Texture* Make(SDL_Renderer* r, const Texture2D& texture, bool silhouette, const RectQuad& q,
                  const SDL_Rect& covered) {
  if (!Readable(texture)) return nullptr;
  const int tw = texture.width(), th = texture.height();
  const std::vector<Color32>& pixels = texture.GetPixels32();  // bottom row first
  std::vector<int> columns = Texels(q.x0, q.x1, q.u0, q.u1, covered.x, covered.w, tw);
  std::vector<int> rows = Texels(q.y0, q.y1, q.v0, q.v1, covered.y, covered.h, th);  // from the top
  std::vector<Color32> out(size_t(covered.w) * size_t(covered.h));
  const bool tinted = (q.color.r & q.color.g & q.color.b & q.color.a) != 255;
  for (int y = 0; y < covered.h; ++y) {
    const Color32* row = &pixels[size_t(th - 1 - rows[size_t(y)]) * size_t(tw)];
    Color32* to = &out[size_t(y) * size_t(covered.w)];
    for (int x = 0; x < covered.w; ++x) to[x] = Shown(row[columns[size_t(x)]], silhouette, q.color, tinted);
  }
  return Upload(r, out, covered.w, covered.h);
}

SDL_Texture* MakeTurned(SDL_Renderer* r, const Texture2D& texture, bool silhouette, const TurnedQuad& q,
                        const TurnedRaster& raster, const SDL_Rect& bounds) {
  if (!Readable(texture)) return nullptr;
  const int tw = texture.width(), th = texture.height();
  const std::vector<Color32>& pixels = texture.GetPixels32();  // bottom row first
  const bool tinted = (q.color.r & q.color.g & q.color.b & q.color.a) != 255;
  std::vector<Color32> out(size_t(bounds.w) * size_t(bounds.h), Color32{0, 0, 0, 0});
  for (int y = 0; y < bounds.h; ++y)
    for (int x = 0; x < bounds.w; ++x) {
      float u, v;
      if (!raster.TexCoord(bounds.x + x, bounds.y + y, u, v)) continue;
      int column = std::clamp(static_cast<int>(std::floor(u * float(tw))), 0, tw - 1);
      int row = std::clamp(static_cast<int>(std::floor(v * float(th))), 0, th - 1);  // from the top
      out[size_t(y) * size_t(bounds.w) + size_t(x)] =
          Shown(pixels[size_t(th - 1 - row) * size_t(tw) + size_t(column)], silhouette, q.color, tinted);
    }
  return Upload(r, out, bounds.w, bounds.h);
}

// The run drawn by SDL's triangle path into a new transparent target texture of area's size; when it may
// be opaque, read back to tell whether every pixel is.
SDL_Texture* MakeRun(SDL_Renderer* r, SDL_Texture* texture, const std::vector<SDL_Vertex>& shifted, const int* indices,
                     int count, const SDL_Rect& area, bool mayBeOpaque, bool& opaque) {
  SDL_Texture* made = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
  if (!made) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(r);
  SDL_Rect clip;
  const bool clipped = SDL_RenderIsClipEnabled(r);
  SDL_RenderGetClipRect(r, &clip);
  SDL_BlendMode mode;
  SDL_GetTextureBlendMode(texture, &mode);
  SDL_SetRenderTarget(r, made);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
  SDL_RenderClear(r);
  // Texels times the vertices' colour, kept as they are: the copy is blended when it is drawn.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(r, texture, shifted.data(), static_cast<int>(shifted.size()), indices, count);
  SDL_SetTextureBlendMode(texture, mode);
  opaque = false;
  if (mayBeOpaque) {
    std::vector<uint32_t> pixels(size_t(area.w) * size_t(area.h));
    opaque = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), area.w * 4) == 0 &&
             std::all_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) == 255; });
  }
  SDL_SetRenderTarget(r, previous);
  SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  return made;
}

uint32_t Packed(SDL_Color c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24; }

// The kept copy under key, made by make on first use while the cache has room for pixels.
template <typename MakeCopy> Kept* Keep(const Key& key, int64_t pixels, MakeCopy make) {
  Cache& c = Current();
  if (auto it = c.copies.find(key); it != c.copies.end()) {
    it->second.lastFrame = c.frame;
    return &it->second;
  }
  // At most one target's worth each, and a few targets' worth in all.
  const int64_t screen = int64_t(RenderDevice::Width()) * RenderDevice::Height();
  if (pixels > screen || c.pixels + pixels > 6 * screen) return nullptr;
  SDL_Texture* made = make();
  if (!made) return nullptr;
  c.pixels += pixels;
  return &c.copies.emplace(key, Kept{made, c.frame, pixels}).first->second;
}

}  // namespace

SDL_Texture* ReadyCopy(SDL_Renderer* r, const Texture2D& texture, bool silhouette, const RectQuad& q,
                       const SDL_Rect& covered) {
  if (!r || covered.w <= 0 || covered.h <= 0) return nullptr;
  const float ox = float(covered.x), oy = float(covered.y);
  Key key{texture.HandleStamp(silhouette),
          covered.w,
          covered.h,
          Packed(q.color),
          q.x0 - ox,
          q.y0 - oy,
          q.x1 - ox,
          q.y1 - oy,
          q.u0,
          q.v0,
          q.u1,
          q.v1};
  Kept* kept = Keep(key, int64_t(covered.w) * covered.h, [&] { return Make(r, texture, silhouette, q, covered); });
  return kept ? kept->texture : nullptr;
}

SDL_Texture* TurnedCopy(SDL_Renderer* r, const Texture2D& texture, bool silhouette, const SnappedTurn& turn) {
  const TurnedRaster raster(turn.quad);
  const SDL_Rect bounds = raster.Bounds();
  if (!r || bounds.w <= 0 || bounds.h <= 0) return nullptr;
  const TurnedQuad& q = turn.quad;
  Key key{texture.HandleStamp(silhouette), bounds.w, bounds.h, Packed(q.color), 0, 0, 0, 0, q.u0, q.v0, q.u1, q.v1};
  // The same copy wherever whole pixels move it: the centre's grid point within its pixel.
  std::copy(std::begin(turn.grid), std::end(turn.grid), std::begin(key.turn));
  key.turn[0] -= bounds.x * kTurnCentreSteps;
  key.turn[1] -= bounds.y * kTurnCentreSteps;
  key.turned = true;
  Kept* kept =
      Keep(key, int64_t(bounds.w) * bounds.h, [&] { return MakeTurned(r, texture, silhouette, q, raster, bounds); });
  return kept ? kept->texture : nullptr;
}

RunCopyResult RunCopy(SDL_Renderer* r, SDL_Texture* texture, uint64_t stamp, bool opaqueTexture,
                      const SDL_Vertex* vertices, const int* indices, int count, const SDL_Rect& area) {
  if (!r || !texture || area.w <= 0 || area.h <= 0 || count <= 0) return {};
  // Moved by whole pixels only, so SDL rounds every corner to the same pixel relative to the copy.
  const float ox = float(area.x), oy = float(area.y);
  std::vector<SDL_Vertex> shifted(vertices, vertices + *std::max_element(indices, indices + count) + 1);
  Key key{stamp, area.w, area.h, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  key.run.reserve(size_t(count) * 6);
  for (int i = 0; i < count; ++i) {
    SDL_Vertex& v = shifted[size_t(indices[i])];
    const SDL_Vertex& from = vertices[indices[i]];
    v.position = {from.position.x - ox, from.position.y - oy};
    key.run.insert(key.run.end(), {v.position.x, v.position.y, v.tex_coord.x, v.tex_coord.y,
                                   float(v.color.r | v.color.g << 8), float(v.color.b | v.color.a << 8)});
  }
  Cache& c = Current();
  if (!c.copies.contains(key)) {
    const size_t seen = KeyHash()(key);
    c.runsNow.insert(seen);
    if (!c.runsBefore.contains(seen)) return {};
  }
  const bool mayBeOpaque =
      opaqueTexture && std::all_of(indices, indices + count, [&](int i) { return vertices[i].color.a == 255; });
  bool made = false, opaque = false;
  Kept* kept = Keep(key, int64_t(area.w) * area.h, [&] {
    made = true;
    return MakeRun(r, texture, shifted, indices, count, area, mayBeOpaque, opaque);
  });
  if (!kept) return {};
  if (made) kept->opaque = opaque;
  return {kept->texture, kept->opaque};
}

void AgeReadyCopies() {
  Cache& c = Current();
  ++c.frame;
  c.runsBefore = std::move(c.runsNow);
  c.runsNow.clear();
  std::erase_if(c.copies, [&c](const auto& entry) {
    if (entry.second.lastFrame + kKeepFrames >= c.frame) return false;
    SDL_DestroyTexture(entry.second.texture);
    c.pixels -= entry.second.pixels;
    return true;
  });
}

int ReadyCopyCount() { return static_cast<int>(Current().copies.size()); }

}  // namespace engine::internal
