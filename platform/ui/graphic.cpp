/*
 * Supplies the default drawing, hit test and preferred size of a graphic, all taken from its
 * rectangle. Without a RectTransform it draws nothing, is never hit and wants zero size.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  // A disabled canvas does not end the search; the next enabled one above it is used.
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

void Graphic::PopulateMesh(UiMesh& mesh) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  // Texture coordinates from 0 to 1 stretch the whole texture over the rectangle, whatever its
  // proportions.
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {0, 0}, {1, 1}, DrawColor());
}

bool Graphic::Raycast(Vec2 screen) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screen);
}

Vec2 Graphic::PreferredSize() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->size() : Vec2{};
}

}  // namespace engine
