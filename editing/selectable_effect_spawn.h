// SelectableEffectSpawn: one button of the effects row in the top-right panel. A click selects it (and
// releases every other effect and the catalogue selection) or deselects it; while it is selected, each
// world press creates its tool under the pointer and each release lets the tool go, removed
// destroyTime seconds later. No tool comes while an object is dragged or with two fingers down.
#pragma once
#include <string>

#include "editing/selected_scene_object.h"
#include "editing/top_right_panel.h"
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/message.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "weapons/weapon.h"

namespace game {

class DragCustom;
class LeftPanel;
class SceneObjectsContainer;

class SelectableEffectSpawn : public Behaviour, public ISelectable {
  ENGINE_MESSAGES(SelectableEffectSpawn, Behaviour, MessageHandler(kDisableMessage, &SelectableEffectSpawn::Disable))

 public:
  // Depth of a created tool.
  static constexpr float kToolDepth = 4;
  // The highlight tween: the picture grows to this scale while selected, over kHighlightSeconds.
  static constexpr float kHighlightScale = 1.12f;
  static constexpr float kHighlightSeconds = 0.2f;

  Ref<DragCustom> dragCustom;
  Ref<LeftPanel> leftPanel;
  float destroyTime = 2;
  Ref<Image> selectedImage;
  Ref<SelectedSceneObject> selectedSceneObject;
  // A template carrying a Weapon: the tool.
  Ref<GameObject> effectToSpawn;
  Ref<Weapon> _current;
  Ref<TopRightPanel> topRightPanel;
  bool _selected = false;
  bool isUnlocked = false;
  std::string itemLocalizationKey;
  Ref<Image> spriteReference;
  Ref<GameObject> coinObject;
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  Ref<Text> previewTextComponent;

  Image* SpriteReference() const { return spriteReference.Get(); }
  void SetSpriteReference(Image* image) { spriteReference = image; }

  // The button's click: selects or deselects it and shows the tool's name.
  void OnClick();
  void OnClickDown() override;
  void OnClickUp() override;
  // Deselects the button and lets its tool go.
  void Disable();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("dragCustom", dragCustom);
    v("leftPanel", leftPanel);
    v("destroyTime", destroyTime);
    v("selectedImage", selectedImage);
    v("selectedSceneObject", selectedSceneObject);
    v("effectToSpawn", effectToSpawn);
    v("topRightPanel", topRightPanel);
    v("itemLocalizationKey", itemLocalizationKey);
    v("spriteReference", spriteReference);
    v("coinObject", coinObject);
    v("sceneObjectsContainer", sceneObjectsContainer);
    v("previewTextComponent", previewTextComponent);
  }

 private:
  void ShowSelected(bool shown);
  // Plays the highlight tween forward (true) or backward.
  void Highlight(bool forward);
  void Deselect();
  Tweener highlightTween_;
};

}  // namespace game
