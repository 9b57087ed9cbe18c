// Sprite: a rectangle of a texture with a pivot and a pixels-per-unit scale (100 by default).
// Loaded by resource path: "Sprites/Crate" reads assets/Resources/Sprites/Crate.png, and optional
// settings from Sprites/Crate.sprite.json: {"pivot": [x, y], "pixelsPerUnit": n, "border": [l, b, r, t],
// "rect": [x, y, w, h]}. A missing sprite logs once and loads as a magenta placeholder.
#pragma once
#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture_2d.h"

namespace engine {

// Nine-slice borders in texture pixels.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  constexpr bool operator==(const SpriteBorder&) const = default;
};

class Sprite : public Resource {
 public:
  // rect in texture pixels (bottom-left origin); pivot normalised within the rect.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100, SpriteBorder border = {});
  // The magenta stand-in for missing sprites (shared).
  static std::shared_ptr<Sprite> Placeholder();

  std::shared_ptr<Texture2D> texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;
  SpriteBorder border;
  bool isPlaceholder = false;

  // Local bounds in world units, pivot at the origin.
  Bounds bounds() const;
  // The rect's corners in normalised texture coordinates (bottom-left origin).
  Rect uvRect() const;
};

// Registers the Texture2D, Sprite and Material loaders with Resources (called by the render module's start).
void RegisterRenderResourceLoaders();

}  // namespace engine
