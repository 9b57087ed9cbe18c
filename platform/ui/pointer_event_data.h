// What the event system knows about one pointer (a touch or the mouse) while it hovers, presses and drags.
// Positions are screen pixels, origin bottom-left, y up.
#pragma once
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {

class Graphic;
class GraphicRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Graphic* graphic = nullptr;          // nullptr for world colliders
  GraphicRaycaster* module = nullptr;  // nullptr for world colliders
  int sortingOrder = 0;                // of the canvas
  int depth = 0;                       // draw index within the canvas; higher is on top
  Vec2 screenPosition;
  bool isValid() const { return gameObject.IsAlive(); }
};

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  Vec2 scrollDelta;
  // Topmost hit this frame.
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  // The object under the pointer that takes enter/exit, the one that took the press, and the drag target.
  Ref<GameObject> pointerEnter;
  Ref<GameObject> pointerPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;  // unscaled seconds of the last click
  // Set by a handler to stop the event from doing anything further.
  bool used = false;
  void Use() { used = true; }
};

}  // namespace engine
