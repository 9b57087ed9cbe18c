/*
 * Collects graphics by a recursive walk that adds an object's own before its children's; an
 * inactive object cuts off its whole subtree, while a disabled graphic leaves out just itself.
 */
#include "platform/ui/internal/canvas_walk.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace engine {
namespace {
void Walk(const GameObject* g, std::vector<Graphic*>& out) {
  if (!g->activeInHierarchy()) return;
  for (auto& c : g->components())
    if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled()) out.push_back(graphic);
  for (Transform* child : g->transform()->children()) Walk(child->gameObject(), out);
}
}  // namespace

void CollectGraphics(const Canvas* canvas, std::vector<Graphic*>& out) {
  if (canvas) Walk(canvas->gameObject(), out);
}

}  // namespace engine
