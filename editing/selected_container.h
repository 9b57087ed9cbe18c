// SelectedContainer: the multi-selection. Collects the items raised through OnAddInList / OnAddInList2,
// chooses the action bar's button set for them (their common tag, or "Common"), dismisses them on
// OnDeselectItems or on any change of the registry's selected object, and carries the group commands.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "editing/selected_items.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace game {

class BottomLeftPanel;
class SceneObjectsContainer;
class SelectableItem;

class SelectedContainer : public Behaviour {
 public:
  // Asks to dismiss the multi-selection; raised at the end of every single selection.
  static inline Event<> OnDeselectItems;
  // Asks to add an object: its item joins the selection and the object becomes a drag target.
  static inline Event<GameObject*> OnAddInList;
  // Asks to add an object's item only (the other parts of a vehicle group).
  static inline Event<GameObject*> OnAddInList2;
  static inline const bool staticsReset_ = ResetOnEngineReset(OnDeselectItems, OnAddInList, OnAddInList2);

  // Every selected item, in selection order, without duplicates; empty while a single object is selected.
  std::vector<Ref<SelectableItem>> selectedObjects;
  // The objects added through OnAddInList: the objects a group drag moves.
  std::vector<Ref<GameObject>> selected;
  // The action bar; the registry's bar when left unset.
  Ref<BottomLeftPanel> _bottomLeftPanel;
  // Tag of the button set in use: the selection's common tag, or "Common".
  std::string itemCategory;
  // True while every selected item shares one tag.
  bool sameObjects = false;
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  // The group commands, created at start.
  std::unique_ptr<SelectedItems> selectedItems;

  // Adds g's item (when it has one and is not yet selected) and g, then chooses the button set.
  void AddInList(GameObject* g);
  // Adds g's item only; drag targets and button set are left alone.
  void AddInList2(GameObject* g);
  // Removes g's item and g, then lets the last remaining item choose the button set.
  void RemoveFromList(GameObject* g);
  // Average world position of the selected items; the origin when none is left.
  Vec3 GetCenter();
  // Sets itemCategory and sameObjects from the tags of the selection compared with item's tag, and
  // switches the bar to that tag's set or to the common set.
  void CheckSameObjects(SelectableItem* item);
  // Hides the items' highlights, ends the group drag, empties both lists and refreshes the bar.
  void DeselectObjects();
  // Drops destroyed entries from both lists, keeping the order of the rest.
  void ClearNull();

  // The bar the container drives (none in a scene without one).
  BottomLeftPanel* Bar() const;

  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("_bottomLeftPanel", _bottomLeftPanel);
    v("sceneObjectsContainer", sceneObjectsContainer);
  }

 private:
  void OnObjectSelected(GameObject*) { DeselectObjects(); }
  bool Holds(const SelectableItem* item) const;
  // The registry whose selection event this container joined.
  Ref<SceneObjectsContainer> registry_;
};

}  // namespace game
