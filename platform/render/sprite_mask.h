// SpriteMask: a region that renderers with a mask interaction are clipped to (VisibleInsideMask) or
// cut out of (VisibleOutsideMask). The region is the sprite's rectangle under the mask's transform, or,
// with useSpriteAlpha, the sprite's pixels whose alpha reaches alphaCutoff (followed as the texture's
// pixels change); every enabled mask seen by the camera applies to every renderer that has a mask
// interaction.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/internal/polygon_clip.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteMask : public Behaviour {
 public:
  std::shared_ptr<Sprite> sprite;
  bool useSpriteAlpha = false;
  float alphaCutoff = 0.5f;

  // The mask region in world units as convex counter-clockwise pieces; none without a sprite.
  std::vector<MaskShape> WorldShapes() const;
  void OnEnable() override;
  void OnDisable() override;
  // Enabled masks on active objects.
  static const std::vector<SpriteMask*>& All();

  template <class V> void Visit(V& v) {
    v("sprite", sprite);
    v("useSpriteAlpha", useSpriteAlpha);
    v("alphaCutoff", alphaCutoff);
  }

 private:
  // Solid pixels of the sprite as local rectangles, kept until the sprite or its pixels change.
  const std::vector<Rect>& AlphaRects() const;
  mutable std::vector<Rect> alphaRects_;
  mutable const Sprite* rectsSprite_ = nullptr;
  mutable uint64_t rectsVersion_ = ~0ull;
};

}  // namespace engine
