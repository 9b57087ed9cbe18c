// SelectedContainer: the multi-selection. This first version holds the selected items, dismisses them
// on OnDeselectItems or on any change of the registry's selected object, and drags them as a group.
#pragma once
#include <memory>
#include <vector>

#include "editing/selected_items.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace game {

class SceneObjectsContainer;
class SelectableItem;

class SelectedContainer : public Behaviour {
 public:
  // Asks to dismiss the multi-selection; raised at the end of every single selection.
  static inline Event<> OnDeselectItems;

  // Every selected item, in selection order; empty while a single object is selected.
  std::vector<Ref<SelectableItem>> selectedObjects;
  // The objects a group drag moves.
  std::vector<Ref<GameObject>> selected;
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  // The group commands, created at start.
  std::unique_ptr<SelectedItems> selectedItems;

  // Hides the items' highlights, ends the group drag and empties both lists.
  void DeselectObjects();
  // Drops destroyed entries from both lists, keeping the order of the rest.
  void ClearNull();

  void Start() override;
  void OnDestroy() override;

  template <class V>
  void Visit(V& v) {
    v("sceneObjectsContainer", sceneObjectsContainer);
  }

 private:
  void OnObjectSelected(GameObject*) { DeselectObjects(); }
  // The registry whose selection event this container joined.
  Ref<SceneObjectsContainer> registry_;
};

}  // namespace game
