// SelectionBox: the box rectangle of the box selection. While shown it keeps the multi-selection equal to
// the selectable objects whose screen point lies inside rect; showing it dismisses the current
// selection and stops camera panning, hiding it opens the action bar when something was taken in.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/render/camera.h"

namespace game {

class BottomLeftPanel;
class CameraPanning;
class SceneObjectsContainer;
class SelectableItem;
class SelectedContainer;

class SelectionBox : public Behaviour {
 public:
  // Set once the box tests a candidate, cleared when a box opens; the bottom-right panel reads and
  // clears it.
  static inline bool activSelectionBox = false;
  static inline const bool staticsReset_ = ResetOnEngineReset(activSelectionBox);

  Ref<SceneObjectsContainer> sceneObjectsContainer;
  Ref<SelectedContainer> _selectedContainer;
  Ref<CameraPanning> _cameraPanning;
  Ref<BottomLeftPanel> _bottomLeftPanel;
  // Objects the box has taken in.
  std::vector<Ref<GameObject>> _objectsList;
  // The box in screen pixels, set every frame while open.
  Rect rect;
  int _objectsEntered = 0;
  Ref<Camera> cam;

  // One pass of the box over the registry's selectable objects.
  void SelectUnits();

  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) {
    v("sceneObjectsContainer", sceneObjectsContainer);
    v("_selectedContainer", _selectedContainer);
    v("_cameraPanning", _cameraPanning);
    v("_bottomLeftPanel", _bottomLeftPanel);
  }

 private:
  SceneObjectsContainer* Registry() const;
  bool Contains(const GameObject* obj) const;
  void TakeIn(SelectableItem* item);
  void Release(SelectableItem* item);
};

}  // namespace game
