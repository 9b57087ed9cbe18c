// EventSystem: turns pointer input into user-interface events each frame (in the input phase): raycasts
// through every GraphicRaycaster, enter/exit, down/up/click, begin-drag/drag/end-drag and scroll, and
// keyboard focus. Pointers that hit no graphic go to world colliders under the main camera: their
// components get OnMouseDown/OnMouseDrag/OnMouseUp (primary pointer only) and the pointer interfaces.
#pragma once
#include <map>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/pointer_event_data.h"

namespace engine {

// One pointer's state for a frame: screen pixels (origin bottom-left, y up).
struct PointerSample {
  int id = 0;
  Vec2 position;
  bool pressed = false;
};

class EventSystem final : public Behaviour {
 public:
  // Movement (pixels at the reference resolution) before a press becomes a drag.
  float pixelDragThreshold = 10;

  // The enabled event system of the scene, or nullptr.
  static EventSystem* current();

  // Every hit under the pointer, topmost first: graphics by canvas order and depth, then the world
  // collider (when no graphic was hit).
  void RaycastAll(const PointerEventData& e, std::vector<RaycastResult>& results) const;
  // True when the pointer (or, with -1, any pointer) is over a user-interface graphic.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Graphic hit test at a screen point, without events.
  static bool IsScreenPointOverUI(Vec2 screen);

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  // Moves keyboard focus: OnDeselect on the old object, OnSelect on the new one.
  void SetSelectedGameObject(GameObject* g);
  // The pointer's data while it is known, or nullptr.
  const PointerEventData* GetPointer(int pointerId) const;

  // Feeds one frame of pointers; pointers missing from the list are released and forgotten.
  void Process(const std::vector<PointerSample>& pointers, Vec2 scrollDelta = {});

  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) { v("pixelDragThreshold", pixelDragThreshold); }

 private:
  void ProcessPointer(PointerEventData& e, bool pressed, bool wasPressed);
  void ProcessPress(PointerEventData& e);
  void ProcessRelease(PointerEventData& e);
  void ProcessDrag(PointerEventData& e);
  void ProcessHover(PointerEventData& e, GameObject* target);
  void ProcessWorld(PointerEventData& e, bool pressed, bool wasPressed);

  struct Pointer {
    PointerEventData data;
    bool pressed = false;
    Ref<GameObject> worldTarget;  // collider object that took OnMouseDown
  };
  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
};

}  // namespace engine
