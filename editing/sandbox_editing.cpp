#include "editing/sandbox_editing.h"

#include "editing/bottom_left_panel.h"
#include "editing/drag_custom.h"
#include "editing/magnifier_view.h"
#include "editing/magnifying_glass.h"
#include "editing/rotate_object_when_freezed.h"
#include "editing/scene_objects_container.h"
#include "editing/selected_container.h"
#include "platform/core/layers.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/resource.h"
#include "platform/serial/templates.h"

namespace game {

namespace {
// The drag controller's companions on the camera: the magnifier under a held finger (its lens a
// world sprite above everything, filled with the enlarged world under it) and the straightening of
// frozen bodies.
void AddDragCompanions(Camera* camera, DragCustom* dragger) {
  auto* lens = new GameObject("MagnifierLens");
  lens->layer = LayerMask::NameToLayer("TransparentFX");  // a layer of its own: left out of its picture
  auto* sprite = lens->AddComponent<SpriteRenderer>();
  sprite->sprite = Resources::Load<Sprite>("UI/ActionBar/Magnifier");
  sprite->sortingOrder = 200;
  lens->AddComponent<MagnifierView>();
  lens->SetActive(false);
  auto* glass = camera->gameObject()->AddComponent<MagnifyingGlass>();
  glass->dragCustom = dragger;
  glass->cam = camera;
  glass->magnifyingGlass = lens;
  glass->MagnifyingChanged();
  camera->gameObject()->AddComponent<RotateObjectWhenFreezed>()->dragCustom = dragger;
}
}  // namespace

SceneObjectsContainer* BuildSandboxEditing(Camera* camera) {
  auto* registry = (new GameObject("SceneObjectsContainer"))->AddComponent<SceneObjectsContainer>();
  auto* multi = (new GameObject("SelectedContainer"))->AddComponent<SelectedContainer>();
  multi->sceneObjectsContainer = registry;
  registry->selectedContainer = multi;
  registry->bottomLeftPanel = (new GameObject("BottomLeftPanel"))->AddComponent<BottomLeftPanel>();
  registry->parentModel = Templates::Load("Items/Vehicles/ParentModel");
  if (camera) {
    auto* dragger = camera->gameObject()->AddComponent<DragCustom>();
    dragger->ignoreLayers = LayerMask::GetMask({"Ignore Raycast", "UI"});
    dragger->selectedContainer = multi;
    dragger->sceneObjectsContainer = registry;
    AddDragCompanions(camera, dragger);
  }
  return registry;
}

}  // namespace game
