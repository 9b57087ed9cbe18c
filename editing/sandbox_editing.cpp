#include "editing/sandbox_editing.h"

#include "editing/bottom_left_panel.h"
#include "editing/drag_custom.h"
#include "editing/scene_objects_container.h"
#include "editing/selected_container.h"
#include "platform/core/layers.h"

namespace game {

SceneObjectsContainer* BuildSandboxEditing(Camera* camera) {
  auto* registry = (new GameObject("SceneObjectsContainer"))->AddComponent<SceneObjectsContainer>();
  auto* multi = (new GameObject("SelectedContainer"))->AddComponent<SelectedContainer>();
  multi->sceneObjectsContainer = registry;
  registry->selectedContainer = multi;
  registry->bottomLeftPanel = (new GameObject("BottomLeftPanel"))->AddComponent<BottomLeftPanel>();
  if (camera) {
    auto* dragger = camera->gameObject()->AddComponent<DragCustom>();
    dragger->ignoreLayers = LayerMask::GetMask({"Ignore Raycast", "UI"});
    dragger->selectedContainer = multi;
    dragger->sceneObjectsContainer = registry;
  }
  return registry;
}

}  // namespace game
