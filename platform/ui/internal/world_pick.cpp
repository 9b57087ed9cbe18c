/*
 * Converts the screen point to world space through the main camera, then scans every collider
 * there for the one with the smallest z.
 */
#include "platform/ui/internal/world_pick.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"

namespace engine {

GameObject* PickWorldObject(Vec2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Vec2 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  GameObject* best = nullptr;
  float bestZ = 0;
  for (Collider2D* c : Physics2D::OverlapPointAll(world, Physics2D::kAllLayers)) {
    float z = c->transform()->position().z;
    // The strict comparison keeps the first collider returned when two share the same z.
    if (!best || z < bestZ) best = c->gameObject(), bestZ = z;
  }
  return best;
}

}  // namespace engine
