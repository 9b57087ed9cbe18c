/*
 * Keeps two separate states for a button: its selection, spread over _selected, the frame, the
 * picture's scale and the holder's Selected, and the tool being held, in _current. OnClick changes
 * the first, OnClickDown and OnClickUp the second, and Disable ends both. OnClickDown does not
 * test _selected, so its caller decides which button receives a world press. References assigned
 * before Start are kept; the lookups there fill in a missing registry or panel.
 */
#include "editing/selectable_effect_spawn.h"

#include "editing/bottom_left_panel.h"
#include "editing/drag_custom.h"
#include "editing/left_panel.h"
#include "editing/scene_objects_container.h"
#include "foundation/localization/localized_string.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/button.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectableEffectSpawn);

void SelectableEffectSpawn::Awake() {
  isUnlocked = true;
  if (GameObject* coin = coinObject.Get()) coin->SetActive(false);
}

void SelectableEffectSpawn::Start() {
  if (auto* button = GetComponent<Button>()) button->onClick.Add(this, &SelectableEffectSpawn::OnClick);
  if (!sceneObjectsContainer) sceneObjectsContainer = SceneObjectsContainer::obj();
  if (!topRightPanel) topRightPanel = TopRightPanel::Current();
}

void SelectableEffectSpawn::OnDestroy() {
  if (auto* button = GetComponent<Button>()) button->onClick.RemoveOwner(this);
  // Another button may have taken the holder since, so it is emptied only while it still points
  // here.
  if (SelectedSceneObject* holder = selectedSceneObject.Get(); holder && holder->Selected == this)
    holder->Selected = nullptr;
  highlightTween_.Kill();
}

void SelectableEffectSpawn::OnClick() {
  SceneObjectsContainer* registry = sceneObjectsContainer.Get();
  if (BottomLeftPanel* bar = registry ? registry->bottomLeftPanel.Get() : nullptr) bar->DisableTempActions();
  if (_selected) {
    Deselect();
  } else {
    // Other buttons must be released before this one enters the holder: Deselect empties Selected
    // without checking who is in it, so a later release would wipe the new selection.
    if (TopRightPanel* panel = topRightPanel.Get()) panel->DisableEffects();
    if (LeftPanel* catalogue = leftPanel.Get()) catalogue->DeselectAllButtons();
    if (SelectedSceneObject* holder = selectedSceneObject.Get()) holder->Selected = this;
    ShowSelected(true);
    Highlight(true);
    Image* picture = spriteReference.Get();
    TopRightPanel::setSprite.Invoke(picture ? picture->sprite : nullptr);
    _selected = true;
  }
  // Written on both paths, so the name stays in the caption after a deselection.
  if (Text* name = previewTextComponent.Get()) name->text = LocalizedString(itemLocalizationKey).value();
}

void SelectableEffectSpawn::OnClickDown() {
  DragCustom* dragger = dragCustom.Get();
  // A press during a drag counts as a release, so a tool still held is let go.
  if (dragger && dragger->obj()) {
    OnClickUp();
    return;
  }
  if (_current || Input::touchCount() >= 2) return;
  const GameObject* templ = effectToSpawn.Get();
  Camera* cam = Camera::main();
  if (!templ || !cam) return;
  Vec2 m = Input::mousePosition();
  Vec3 at = cam->ScreenToWorldPoint({m.x, m.y, 0});
  GameObject* tool = Instantiate(templ, Vec3{at.x, at.y, kToolDepth}, 0);
  // OnClickUp reaches the tool through this reference, so the template must carry a Weapon. While
  // it is set, further presses create nothing.
  _current = tool->GetComponent<Weapon>();
  if (SceneObjectsContainer* registry = sceneObjectsContainer.Get()) registry->actualSpecialEffect = tool;
}

void SelectableEffectSpawn::OnClickUp() {
  Weapon* tool = _current.Get();
  if (!tool) return;
  // The reference is dropped at once but the object lives on for destroyTime: at 2 seconds, a
  // quick second press has its new tool beside the old one.
  engine::Destroy(tool->gameObject(), destroyTime);
  _current.Reset();
}

void SelectableEffectSpawn::Disable() {
  Deselect();
  OnClickUp();
}

void SelectableEffectSpawn::Deselect() {
  if (SelectedSceneObject* holder = selectedSceneObject.Get()) holder->Selected = nullptr;
  ShowSelected(false);
  Highlight(false);
  _selected = false;
}

void SelectableEffectSpawn::ShowSelected(bool shown) {
  if (Image* img = selectedImage.Get()) img->gameObject()->SetActive(shown);
}

void SelectableEffectSpawn::Highlight(bool forward) {
  Image* picture = spriteReference.Get();
  if (!picture) return;
  // Two running tweens would both write the scale, so the old one is stopped. Growing restarts
  // from 1; shrinking starts wherever the picture is, say 1.05, and returns to 1.
  highlightTween_.Kill();
  Transform* t = picture->transform();
  if (forward) t->SetLocalScale({1, 1, 1});
  highlightTween_ = Tween::Scale(t, forward ? kHighlightScale : 1.f, kHighlightSeconds).SetUpdate(true).SetLink(t);
}

}  // namespace game
