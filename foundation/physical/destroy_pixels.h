// Punches a 10 × 10 transparent hole into its sprite where something first hits it, and removes its
// collider that took the hit. Works on its own readable copy of the sprite's texture.
#pragma once
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/render/texture_2d.h"

namespace game {

class DestroyPixels : public Behaviour {
 public:
  std::shared_ptr<Texture2D> texture;

  // The texel under a world point: through the sprite's rectangle and pixels per unit, clamped to the
  // texture. (0, 0) without a sprite.
  Vec2 TexelAt(Vec2 worldPoint) const;
  // Clears the 10 × 10 square from (x − 5, y − 5) to (x + 4, y + 4), clipped to the texture.
  void ClearSquare(int x, int y);

  void Awake() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  template <class V> void Visit(V&) {}
};

}  // namespace game
