/*
 * Keeps the picture, the info buttons and the sliding effects panel in step with what the player
 * selects and with build mode. Start joins the static sprite events, the registry's selection
 * event and the build-mode event, and OnDestroy leaves them again, since they can outlive this
 * panel. A new selection closes the info panel and disarms the effects; entering build mode forces
 * the effects panel shut. The field opened decides which way CloseOpenPanel slides next.
 */
#include "editing/top_right_panel.h"

#include "characters/player.h"
#include "editing/panel_slide.h"
#include "editing/scene_objects_container.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/tutorial/tutorial_hints.h"
#include "foundation/tutorial/tutorial_keys.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_transform.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/rect_transform.h"
#include "vehicles/build_mode.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TopRightPanel);

Ref<TopRightPanel> TopRightPanel::current_;

TopRightPanel* TopRightPanel::Current() { return current_.Get(); }

void TopRightPanel::Start() {
  setSprite.Add(this, &TopRightPanel::SetSprite);
  setVehicleSprite.Add(this, &TopRightPanel::SetVehicleSprite);
  if (Button* b = closeButton.Get()) {
    b->onClick.Add(this, &TopRightPanel::CloseOpenPanel);
    // Without effect buttons the panel would open empty: its toggle stays hidden.
    b->gameObject()->SetActive(HasEffects());
  }
  if (Button* b = closeInfoButton.Get()) b->onClick.Add(this, &TopRightPanel::ClosePlayerInfoPanel);
  if (Button* b = closeBG.Get()) b->onClick.Add(this, &TopRightPanel::ClosePlayerInfoPanel);
  if (Button* b = infoButton.Get()) {
    b->onClick.Add(this, &TopRightPanel::PlayerInfoPanel);
    // Hidden until OnSelectedObjectChanged meets an object that carries a Player.
    b->gameObject()->SetActive(false);
  }
  if (!sceneObjectsContainer) sceneObjectsContainer = SceneObjectsContainer::obj();
  // The joined registry is remembered apart from the public sceneObjectsContainer, so OnDestroy
  // leaves the one it joined even if that field is changed later.
  subscribedRegistry_ = sceneObjectsContainer;
  if (SceneObjectsContainer* registry = subscribedRegistry_.Get())
    registry->OnSelectedObjectChanged.Add(this, &TopRightPanel::OnSelectedObjectChanged);
  current_ = this;
  BuildMode::OnBuildModeChanged.Add(this, &TopRightPanel::OnBuildModeChanged);
}

void TopRightPanel::OnDestroy() {
  setSprite.RemoveOwner(this);
  setVehicleSprite.RemoveOwner(this);
  BuildMode::OnBuildModeChanged.RemoveOwner(this);
  if (SceneObjectsContainer* registry = subscribedRegistry_.Get()) registry->OnSelectedObjectChanged.RemoveOwner(this);
  // Cleared only while it still points here: the Start of a newer panel may already have replaced
  // it.
  if (current_.Get() == this) current_.Reset();
  secondGreedTween.Kill();
}

void TopRightPanel::SetSprite(std::shared_ptr<Sprite> sprite) {
  Image* img = previewItemImage.Get();
  if (!img) return;
  // Full colour: a cleared selection leaves the picture black and transparent.
  img->color = Color{1, 1, 1, sprite ? 1.f : 0.f};
  // Moved last, because the colour above tests the parameter; after a move it would be null and
  // give alpha 0.
  img->sprite = std::move(sprite);
}

void TopRightPanel::SetVehicleSprite() {
  if (Image* img = previewItemImage.Get()) {
    img->sprite = vehicleSprite;
    // Opaque white undoes the transparent black that an empty selection leaves.
    img->color = Color{1, 1, 1, 1};
  }
}

void TopRightPanel::DisableEffects() {
  for (const Ref<GameObject>& effect : selectableEffectSpawns)
    if (GameObject* g = effect.Get()) g->SendMessage(kDisableMessage);
}

void TopRightPanel::PlayerInfoPanel() {
  if (GameObject* p = infoPanel.Get()) p->SetActive(true);
}

void TopRightPanel::ClosePlayerInfoPanel() {
  if (GameObject* p = infoPanel.Get()) p->SetActive(false);
}

void TopRightPanel::ShowInfo(bool show) {
  if (Button* b = infoButton.Get()) b->gameObject()->SetActive(show);
}

void TopRightPanel::SetHighLockLighted() {
  if (Image* lock = lockButtonActivateImage.Get()) lock->gameObject()->SetActive(!locked);
  if (!locked)
    if (Image* activate = activateButtonActivateImage.Get()) activate->gameObject()->SetActive(false);
  // Flipped after the images are set, because the tests above read the old state.
  locked = !locked;
  if (SFXManager* sfx = SFXManager::Current()) sfx->ButtonClick();
  DisableEffects();
}

void TopRightPanel::CloseOpenPanel() {
  // Stops a closing slide that is still running; its completion would otherwise hide the grid that
  // a quick reopening has just shown.
  secondGreedTween.Kill();
  auto* rect = GetComponent<RectTransform>();
  Transform* turn = closeButton ? closeButton->transform() : nullptr;
  RectTransform* grid = secondGrid.Get();
  if (opened) {
    PanelSlide::TurnTo(turn, 90, animationCurve);
    // The hidden position depends on the panel's own height: a height of 300 gives 310.
    PanelSlide::SlideY(rect, HiddenY(rect ? rect->sizeDelta().y : 0), animationCurve);
    if (grid) {
      // The callback holds a Ref and tests it, since the grid may be gone when the slide ends.
      Ref<RectTransform> gridRef = grid;
      secondGreedTween = Tween::AnchorMoveX(grid, 0, 1).SetUpdate(true).SetLink(grid).OnComplete([gridRef] {
        if (RectTransform* g = gridRef.Get()) g->gameObject()->SetActive(false);
      });
      Tween::Scale(grid->transform(), 0.f, 1).SetUpdate(true).SetLink(grid);
    }
  } else {
    PanelSlide::TurnTo(turn, -90, animationCurve);
    PanelSlide::SlideY(rect, kShownY, animationCurve);
    TutorialHints::ShowOnce(TutorialKeys::choosePower);
    if (grid) {
      grid->gameObject()->SetActive(true);
      // The growth starts from nothing even when an interrupted closing left the grid half shrunk.
      grid->transform()->SetLocalScale({0, 0, 1});
      secondGreedTween = Tween::AnchorMoveX(grid, -155, 1).SetLink(grid);
      Tween::Scale(grid->transform(), 1.f, 1).SetLink(grid);
    }
  }
  opened = !opened;
  if (SFXManager* sfx = SFXManager::Current()) sfx->MenuSwiping();
}

bool TopRightPanel::HasEffects() const {
  // Unset entries do not count, so a list of empty references still keeps the toggle hidden.
  for (const Ref<GameObject>& effect : selectableEffectSpawns)
    if (effect) return true;
  return false;
}

void TopRightPanel::OnBuildModeChanged() {
  BuildMode* mode = BuildMode::Current;
  bool on = mode && mode->BuildModeEnabled();
  if (Button* b = closeButton.Get()) b->gameObject()->SetActive(!on && HasEffects());
  if (!on) return;
  // Forces the closing branch of CloseOpenPanel; with opened false the call would slide a hidden
  // panel into view.
  opened = true;
  CloseOpenPanel();
  DisableEffects();
}

void TopRightPanel::OnSelectedObjectChanged(GameObject* selected) {
  if (!selected) {
    if (Image* img = previewItemImage.Get()) img->color = Color{0, 0, 0, 0};
    ShowInfo(false);
    ClosePlayerInfoPanel();
  } else {
    // Hidden first in either case, so that a character's info does not stay up when something else
    // is selected.
    ShowInfo(false);
    ClosePlayerInfoPanel();
    if (selected->GetComponent<Player>()) ShowInfo(true);
  }
  DisableEffects();
}

}  // namespace game
