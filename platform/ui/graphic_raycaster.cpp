/*
 * Lists the graphics of one canvas that lie under a pointer and keeps the list of enabled
 * raycasters that the event system goes through. Each hit carries a sorting order and an index, so
 * that hits of several canvases can be merged.
 */
#include "platform/ui/graphic_raycaster.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/internal/canvas_walk.h"
#include "platform/ui/rect_mask_2d.h"

namespace engine {
namespace {
std::vector<GraphicRaycaster*>& Enabled() {
  static std::vector<GraphicRaycaster*> all;
  return all;
}
}  // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() { return Enabled(); }
void GraphicRaycaster::OnEnable() { Enabled().push_back(this); }
void GraphicRaycaster::OnDisable() { std::erase(Enabled(), this); }

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) const {
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return;
  std::vector<Graphic*> graphics;
  CollectGraphics(c, graphics);
  // Hits on a nested canvas take the order of its root, so they sort together with the rest of
  // that root.
  int order = c->rootCanvas()->sortingOrder;
  // Walks the collected list backwards so that the last graphic is reported first: three graphics
  // are tested as 2, 1, 0.
  for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
    Graphic* g = graphics[i];
    if (!g->raycastTarget || !CanvasGroup::BlocksRaycasts(g->gameObject())) continue;
    // The clip is tested against the pointer, so the part of a graphic outside its mask takes no
    // hits.
    if (auto clip = RectMask2D::ClipRectFor(g->gameObject()); clip && !clip->Contains(e.position)) continue;
    if (!g->Raycast(e.position)) continue;
    results.push_back({g->gameObject(), g, const_cast<GraphicRaycaster*>(this), order, i, e.position});
  }
}

ENGINE_REGISTER_COMPONENT(GraphicRaycaster);

}  // namespace engine
