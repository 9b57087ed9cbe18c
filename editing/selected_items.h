// SelectedItems: the group commands of the multi-selection. This first version drags the selection
// with the finger and returns every item to its lock state when the drag ends.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/ref.h"

namespace game {

class SelectedContainer;

class SelectedItems {
 public:
  explicit SelectedItems(SelectedContainer* container) : selectContainer(container) {}

  Ref<SelectedContainer> selectContainer;

  // Freezes every selected item and moves the selected objects by the pointer's movement.
  void Drag();
  // Each item back to its lock state; bodies of the dragged objects woken.
  void OnEndDrag();
};

}  // namespace game
