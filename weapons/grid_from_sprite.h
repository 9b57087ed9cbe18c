// GridFromSprite: an authoring aid that sizes a cell grid to a sprite: CellsCount holds how many cells of
// CellSize the sprite's width and height hold (fractions kept; z is 0).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite_renderer.h"

namespace game {

class GridFromSprite : public Behaviour {
 public:
  Vec3 CellsCount;
  float CellSize = 1;
  Ref<SpriteRenderer> Sprite;

  // Recomputes CellsCount from the sprite's world bounds; nothing without a sprite or with a cell size
  // of 0 or less.
  void OnValidate();
  // The grid is sized when it is loaded, as the authors' tools do when they validate it.
  void Awake() override { OnValidate(); }

  template <class V> void Visit(V& v) {
    v("CellsCount", CellsCount);
    v("CellSize", CellSize);
    v("Sprite", Sprite);
  }
};

}  // namespace game
