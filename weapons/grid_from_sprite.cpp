/*
 * Divides the sprite's world size by the cell size: 3 by 2 with cells of 0.5 gives 6 by 4.
 */
#include "weapons/grid_from_sprite.h"

#include "platform/serial/type_registry.h"

namespace game {

void GridFromSprite::OnValidate() {
  SpriteRenderer* renderer = Sprite.Get();
  if (!renderer || CellSize <= 0) return;
  const Vec2 size = renderer->bounds().size();
  CellsCount = {size.x / CellSize, size.y / CellSize, 0};
}

ENGINE_REGISTER_COMPONENT(GridFromSprite);

}  // namespace game
