// PixelCollider2D: rebuilds the paths of its object's polygon collider from the solid pixels of the
// sprite the object shows. The outlines combine even-odd, so an enclosed transparent area is a hole.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/texture_2d.h"

namespace game {

class PixelCollider2D : public Behaviour {
 public:
  float alphaCutoff = 0.5f;  // a pixel is solid when its alpha reaches it (0: any alpha above 0)

  // Replaces the polygon collider's paths with the sprite's pixel outlines in its local units; without a
  // sprite or texture the collider is left with no paths. Logs an error without a polygon collider or
  // a sprite renderer.
  void Regenerate();

  // Closed outlines of the solid pixels in pixel corners ((0, 0) the lower left corner), straight runs
  // reduced to their ends.
  static std::vector<std::vector<Vec2>> PixelOutlines(const Texture2D& texture, float alphaCutoff);

  template <class V> void Visit(V& v) { v("alphaCutoff", alphaCutoff); }
};

}  // namespace game
