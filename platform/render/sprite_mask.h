// SpriteMask: a region that renderers with a mask interaction are clipped to (VisibleInsideMask) or
// cut out of (VisibleOutsideMask). The region is the sprite's rectangle under the mask's transform
// (the sprite's alpha is not used); every enabled mask seen by the camera applies to every renderer
// that has a mask interaction.
#pragma once
#include <memory>

#include "platform/core/component.h"
#include "platform/render/sprite.h"

namespace engine {

struct MaskShape;

class SpriteMask : public Behaviour {
 public:
  std::shared_ptr<Sprite> sprite;

  // The mask outline in world units, counter-clockwise; empty without a sprite.
  MaskShape WorldShape() const;
  void OnEnable() override;
  void OnDisable() override;
  // Enabled masks on active objects.
  static const std::vector<SpriteMask*>& All();

  template <class V> void Visit(V& v) { v("sprite", sprite); }
};

}  // namespace engine
