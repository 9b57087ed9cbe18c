// DragObject: a desktop mouse dragger that templates may carry. It drags body segments (colliders
// tagged "Hip") under the pointer, and its own object when pressed directly.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class DragObject : public Behaviour {
 public:
  Ref<GameObject> selectedObject;  // the segment being dragged
  Vec3 offset;                     // object position minus pointer, kept while dragging

  void Update() override;
  void OnMouseDown() override;
  void OnMouseDrag() override;
  void OnMouseUp() override;

  template <class V> void Visit(V& v) { v("offset", offset); }

 private:
  static bool PointerWorld(Vec2& out);
};

}  // namespace game
