/*
 * Holds an image in memory and mirrors it into SDL textures when a handle is asked for. Pixel
 * writes touch pixels_ alone; Apply raises version_, and the next Handle or SilhouetteHandle finds
 * in Upload that its slot is behind and refills it. A file passes a header check, then decoding,
 * then FromSurface, which turns SDL's top-first rows into bottom-first order; Upload turns them
 * back.
 */
#include "platform/render/texture_2d.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/core/log.h"
#include "platform/render/render_device.h"
#include "platform/serial/resource.h"

namespace engine {

Color32 Color32::FromColor(Color c) {
  // Clamping comes first so the cast cannot wrap: 1.2 gives 255. Rounding is to nearest, so 0.5
  // becomes 127.5 and then 128.
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

Texture2D::~Texture2D() {
  Release(gpu_);
  Release(silhouette_);
}

void Texture2D::Reinitialize(int width, int height) {
  if (width > kMaxSize || height > kMaxSize) {
    Log::Error("texture: ", width, " x ", height, " is larger than ", kMaxSize, " pixels on a side; left empty");
    width = height = 0;
  }
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32{});
  Apply();
}

std::shared_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  if (surface->w > kMaxSize || surface->h > kMaxSize) {
    Log::Error("texture: a ", surface->w, " x ", surface->h, " surface is larger than ", kMaxSize, " pixels on a side");
    return nullptr;
  }
  // RGBA32 means the bytes r, g, b, a in memory on any byte order, the layout of Color32, so rows
  // can be copied as Color32 below.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    Log::Error("texture: cannot convert surface: ", SDL_GetError());
    return nullptr;
  }
  auto t = std::make_shared<Texture2D>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int row = 0; row < rgba->h; ++row) {
    // Rows are stepped by pitch, which may exceed w * 4 through padding. With h = 3, surface row 0
    // (the top) lands in pixel row 2.
    auto* src =
        static_cast<const Color32*>(static_cast<void*>(static_cast<uint8_t*>(rgba->pixels) + row * rgba->pitch));
    std::copy(src, src + rgba->w, t->pixels_.begin() + static_cast<size_t>(rgba->h - 1 - row) * rgba->w);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return t;
}

namespace {
// Width and height from a PNG's header (signature, then the IHDR chunk); false when it is no PNG.
bool PngSize(const std::string& bytes, uint32_t& width, uint32_t& height) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // 24 bytes reach to the end of the height: signature 0-7, chunk length 8-11, chunk type 12-15,
  // width 16-19, height 20-23.
  if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return false;
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    // Without the unsigned cast, a byte above 127 could sign-extend and spoil the higher bits.
    // Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  width = be32(16);
  height = be32(20);
  return true;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& file) {
  std::string bytes;
  if (!Resources::ReadFile(file, bytes)) {
    Log::Warning("texture: cannot read '", file, "'");
    return nullptr;
  }
  uint32_t width = 0, height = 0;
  if (!PngSize(bytes, width, height)) {
    Log::Warning("texture: '", file, "' is not a PNG");
    return nullptr;
  }
  // Checked before decoding, so a small file that declares a huge image never gets its pixels
  // allocated.
  if (width > kMaxSize || height > kMaxSize) {
    Log::Warning("texture: '", file, "' is ", width, " x ", height, ", larger than ", kMaxSize,
                 " pixels on a side; not loaded");
    return nullptr;
  }
  // SDL reads straight from bytes, which must therefore outlive this call; the 1 makes SDL_image
  // close the stream, on failure too.
  SDL_Surface* s = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG");
  if (!s) {
    Log::Warning("texture: cannot read '", file, "': ", IMG_GetError());
    return nullptr;
  }
  auto t = FromSurface(s);
  SDL_FreeSurface(s);
  return t;
}

std::shared_ptr<Texture2D> Texture2D::Solid(int width, int height, Color32 color) {
  auto t = std::make_shared<Texture2D>(width, height);
  std::fill(t->pixels_.begin(), t->pixels_.end(), color);
  return t;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  // An empty texture would give the clamps below an upper bound of -1 and index into nothing.
  if (pixels_.empty()) return {};
  x = Mathf::Clamp(x, 0, width_ - 1);
  y = Mathf::Clamp(y, 0, height_ - 1);
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

Color Texture2D::GetPixel(int x, int y) const { return GetPixel32(x, y).ToColor(); }
void Texture2D::SetPixel(int x, int y, Color c) { SetPixel32(x, y, Color32::FromColor(c)); }

// Pixel centres lie at half coordinates, hence the -0.5. With width 4, u = 0.5 gives fx = 1.5:
// pixels 1 and 2, half each. At u = 0, x0 is -1 and GetPixel clamps it to 0, so the edge blends
// with itself.
Color Texture2D::GetPixelBilinear(float u, float v) const {
  float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
  int x0 = Mathf::FloorToInt(fx), y0 = Mathf::FloorToInt(fy);
  float tx = fx - x0, ty = fy - y0;
  Color bottom = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
  Color top = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
  return Color::Lerp(bottom, top, ty);
}

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Warning("texture: SetPixels32 got ", pixels.size(), " pixels for ", width_, "x", height_, "; ignored");
    return;
  }
  pixels_ = pixels;
}

// A handle from another generation is forgotten, not destroyed, because SDL frees a renderer's
// textures along with the renderer. Resetting the slot also makes its version differ, so the next
// Upload fills it again.
void Texture2D::Release(Gpu& gpu) const {
  if (gpu.texture && gpu.generation == RenderDevice::Generation()) SDL_DestroyTexture(gpu.texture);
  gpu = {};
}

SDL_Texture* Texture2D::Upload(Gpu& gpu, bool silhouette) const {
  if (!RenderDevice::IsReady() || width_ == 0 || height_ == 0) return nullptr;
  if (gpu.texture && gpu.generation == RenderDevice::Generation() && gpu.version == version_) return gpu.texture;
  if (!gpu.texture || gpu.generation != RenderDevice::Generation()) {
    Release(gpu);
    gpu.texture =
        SDL_CreateTexture(RenderDevice::Sdl(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!gpu.texture) {
      Log::Error("texture: cannot create ", width_, "x", height_, ": ", SDL_GetError());
      return nullptr;
    }
    gpu.generation = RenderDevice::Generation();
    SDL_SetTextureBlendMode(gpu.texture, SDL_BLENDMODE_BLEND);
  }
  SDL_SetTextureScaleMode(gpu.texture, filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  // SDL wants the top row first.
  std::vector<Color32> rows(pixels_.size());
  // Taken from the colour upload alone, so IsOpaque describes the pixels as of that upload, not
  // writes made since.
  if (!silhouette) opaque_ = std::all_of(pixels_.begin(), pixels_.end(), [](Color32 c) { return c.a == 255; });
  for (int y = 0; y < height_; ++y) {
    const Color32* src = &pixels_[static_cast<size_t>(height_ - 1 - y) * width_];
    Color32* dst = &rows[static_cast<size_t>(y) * width_];
    for (int x = 0; x < width_; ++x) dst[x] = silhouette ? Color32{255, 255, 255, src[x].a} : src[x];
  }
  SDL_UpdateTexture(gpu.texture, nullptr, rows.data(), width_ * 4);
  // One counter for all textures and both slots, so no two uploads share a stamp; 0 is left for a
  // slot that was never filled.
  static uint64_t uploads = 0;
  gpu.version = version_;
  gpu.stamp = ++uploads;
  return gpu.texture;
}

SDL_Texture* Texture2D::Handle() const { return Upload(gpu_, false); }
SDL_Texture* Texture2D::SilhouetteHandle() const { return Upload(silhouette_, true); }

bool Texture2D::AlphaSolid(int x, int y, float cutoff) const {
  // Tested here because GetPixel would clamp an outside coordinate to an edge pixel and might
  // report it solid.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  float a = GetPixel(x, y).a;
  // A plain a >= 0 would make fully transparent pixels solid. Between the two special cases,
  // cutoff 0.5 refuses alpha 127 (0.498) and accepts 128 (0.502).
  if (cutoff <= 0) return a > 0;
  if (cutoff >= 1) return a >= 1;
  return a >= cutoff;
}

}  // namespace engine
