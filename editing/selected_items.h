// SelectedItems: the group commands of the multi-selection, each run over the selected items in order
// after destroyed entries are dropped, and the group drag with the finger.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace game {

class BottomLeftPanel;
class SelectableItem;
class SelectedContainer;

class SelectedItems {
 public:
  // Takes the container's action bar.
  explicit SelectedItems(SelectedContainer* container);

  Ref<SelectedContainer> selectContainer;
  Ref<BottomLeftPanel> bottomLeftPanel;

  // Lock state last applied to the group.
  bool Locked = false;

  // Locks all, or unlocks all when every item is already locked.
  void Lock();
  // Sets every item to the lock state.
  void Lock(bool value);
  // A character (or a character's segment) flips the character; other items flip themselves.
  void Flip();
  void ActivateButton();
  void AutoAim();
  void Pick();
  void Drop();
  // Character poses; other items are skipped.
  void Sit();
  void Walk();
  void Stand();
  // 0: nothing; negative: every item 0.01 to the left; positive: 0.01 to the right.
  void MoveObjectByPixel(int direction);
  // Every item by 0.01 × direction.
  void MoveObjectByPixel(Vec3 direction);
  // ±0.01 degrees on every item's local z angle.
  void RotateByPixel(bool toRight);
  // Copies the whole selection as one group.
  void DuplicateObjects();
  void Resize(float) {}

  // Freezes every selected item and moves the selected objects by the pointer's movement.
  void Drag();
  // Each item back to its lock state; bodies of the dragged objects woken.
  void OnEndDrag();

 private:
  // The container with destroyed entries dropped; none without a container.
  SelectedContainer* Pruned() const;
  // Lock button and lock switches follow the first item.
  void UpdateLockButtons(const SelectableItem* first) const;
};

}  // namespace game
