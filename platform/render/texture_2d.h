// Texture2D: an RGBA8 image kept in memory, readable and writable, uploaded to the renderer on Apply.
// Pixel coordinates start at the bottom-left corner (x right, y up); pixel arrays run bottom row first.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/serial/resource.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
  static Color32 FromColor(Color c);
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

class Texture2D : public Resource {
 public:
  // Pixels on a side at most; larger sizes are refused with a log line (image files before decoding).
  static constexpr int kMaxSize = 8192;

  // A width × height texture, transparent black (0 × 0 when a side is above kMaxSize).
  Texture2D(int width, int height);
  ~Texture2D() override;
  // Copies a surface of any pixel format (text, loaded images); nullptr for a null surface.
  static std::shared_ptr<Texture2D> FromSurface(SDL_Surface* surface);
  // Loads a PNG from a file path; nullptr and a log line on failure (not a PNG, a side above kMaxSize
  // according to its header, damaged).
  static std::shared_ptr<Texture2D> LoadFile(const std::string& file);
  // A solid-colour texture (placeholders, tests).
  static std::shared_ptr<Texture2D> Solid(int width, int height, Color32 color);

  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Clamp;

  // Out-of-range coordinates are clamped on read and ignored on write.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 c);
  // Bilinear sample at normalised coordinates (0..1, bottom-left origin).
  Color GetPixelBilinear(float u, float v) const;
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // Sizes that do not match width × height are logged and ignored.
  void SetPixels32(const std::vector<Color32>& pixels);
  // Makes the pixel writes visible to the renderer (re-uploads on next draw).
  void Apply() { ++version_; }
  // Counts Apply calls: caches of what the pixels show compare it.
  uint64_t version() const { return version_; }
  // Whether the pixel's alpha reaches cutoff (0: any alpha above 0; 1: fully opaque only); pixels
  // outside the texture are never solid.
  bool AlphaSolid(int x, int y, float cutoff) const;
  // Resizes to width × height, transparent black (0 × 0 when a side is above kMaxSize).
  void Reinitialize(int width, int height);

  // Renderer handles, created and re-uploaded on demand; nullptr without a renderer.
  SDL_Texture* Handle() const;
  // The same alpha with white colour, used to add a flat colour over the texture's shape.
  SDL_Texture* SilhouetteHandle() const;
  // True when every pixel the handle last received is fully opaque.
  bool IsOpaque() const { return opaque_; }
  // Unique to the pixels a handle last received (new on every upload): keys copies made from it.
  uint64_t HandleStamp(bool silhouette = false) const { return (silhouette ? silhouette_ : gpu_).stamp; }

 private:
  struct Gpu {
    SDL_Texture* texture = nullptr;
    uint32_t generation = 0;
    uint64_t version = ~0ull;
    uint64_t stamp = 0;
  };
  SDL_Texture* Upload(Gpu& gpu, bool silhouette) const;
  void Release(Gpu& gpu) const;
  int width_ = 0, height_ = 0;
  std::vector<Color32> pixels_;  // bottom row first
  uint64_t version_ = 0;
  mutable Gpu gpu_, silhouette_;
  mutable bool opaque_ = false;
};

}  // namespace engine
