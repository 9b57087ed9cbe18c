/*
 * Runs the catalogue panel: it slides in and out, follows build mode and mirrors the item buttons.
 * The tabs fill the grids themselves; this class tells them when, and remembers the pressed tab
 * and the tab last filled by a full refresh. A change of build mode arrives through a static
 * event, which Start joins and OnDestroy leaves.
 */
#include "editing/left_panel.h"

#include "editing/bottom_left_panel.h"
#include "editing/canvas_panel.h"
#include "editing/items_panel_button.h"
#include "editing/panel_slide.h"
#include "foundation/audio/sfx_manager.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "vehicles/build_mode.h"

namespace game {

ENGINE_REGISTER_COMPONENT(LeftPanel);

namespace {
constexpr float kMirrorSeconds = 0.4f;
// The toggle stays in the strip left of the panel in both states, so a closed catalogue can reopen.
constexpr float kCloseButtonX = 42;
// Longer than the 0.4 s mirror tween, so the button stays locked until the scales have settled.
constexpr float kReverseLockSeconds = 0.5f;

void Show(Image* img, bool on) {
  if (img) img->gameObject()->SetActive(on);
}
}  // namespace

void LeftPanel::Start() {
  if (CanvasPanel::IsTablet())
    if (auto* rect = GetComponent<RectTransform>()) {
      rect->SetAnchors({0, 0}, {0, 1});
      rect->SetSizeDelta({563.43f, 991});
      rect->SetOffsetMin({100, 0});
      // The x value matches the tablet position that OpenPanel slides to. It is set last because
      // setting the minimum offset also moves the rectangle.
      rect->SetAnchoredPosition({-1, rect->anchoredPosition().y});
    }
  // Calling RefreshGrid directly fills the grids without the click sound of a tab press.
  if (ItemsPanelButton* tab = characterButton.Get()) tab->RefreshGrid();
  if (Button* b = closeButton.Get()) b->onClick.Add(this, &LeftPanel::CloseOpenPanel);
  if (Button* b = reverseButton.Get()) b->onClick.Add(this, &LeftPanel::ReverseGridElements);
  BuildMode::OnBuildModeChanged.Add(this, &LeftPanel::UpdateUI);
}

// The event is static and can outlive this panel, so its handlers must be removed here.
void LeftPanel::OnDestroy() { BuildMode::OnBuildModeChanged.RemoveOwner(this); }

void LeftPanel::OpenPanel() {
  bool tablet = CanvasPanel::IsTablet();
  Transform* turn = closeButton ? closeButton->transform() : nullptr;
  PanelSlide::TurnTo(turn, 0, animationCurve);
  PanelSlide::SlideX(closeButton ? closeButton->GetComponent<RectTransform>() : nullptr, kCloseButtonX, animationCurve);
  PanelSlide::SlideX(GetComponent<RectTransform>(), tablet ? -1.f : 103.f, animationCurve);
  if (BottomLeftPanel* bar = bottomLeftPanel.Get()) bar->ClosePanel();
  // The flag changes as soon as the slide is requested, so a toggle during the slide reverses it.
  opened = true;
}

void LeftPanel::ClosePanel() {
  Transform* turn = closeButton ? closeButton->transform() : nullptr;
  PanelSlide::TurnTo(turn, 180, animationCurve);
  PanelSlide::SlideX(closeButton ? closeButton->GetComponent<RectTransform>() : nullptr, kCloseButtonX, animationCurve);
  PanelSlide::SlideX(GetComponent<RectTransform>(), -777, animationCurve);
  opened = false;
}

// The sound belongs to the toggle; calling OpenPanel or ClosePanel directly does not play it here.
void LeftPanel::CloseOpenPanel() {
  if (opened) ClosePanel();
  else OpenPanel();
  if (SFXManager* sfx = SFXManager::Current()) sfx->MenuSwiping();
}

void LeftPanel::UpdateUI() {
  bool build = BuildMode::Current && BuildMode::Current->BuildModeEnabled();
  Show(buildModeImage.Get(), build);
  Show(categoryBuildModeImage.Get(), build);
  Show(normalModeImage.Get(), !build);
  if (!build) {
    for (const Ref<ItemsPanelButton>& tab : _panelButtons)
      if (tab) {
        tab->gameObject()->SetActive(true);
        // Refills only the highlighted tab; the others return without touching the grids.
        tab->ShowButtons();
      }
    return;
  }
  ItemsPanelButton* highlighted = nullptr;
  for (const Ref<ItemsPanelButton>& tab : _panelButtons) {
    if (!tab) continue;
    tab->gameObject()->SetActive(tab->HaveBuildModeButtons());
    // Each call empties that tab's grids before filling them, so where tabs share grids the last
    // one processed wins.
    tab->ShowBuildModebuttons();
    if (tab->IsActive()) highlighted = tab.Get();
  }
  // Done after the loop so that the highlighted tab's items are the ones left on the grids.
  if (highlighted) highlighted->ClearGrid();
}

void LeftPanel::DeselectAllButtons() {
  if (ItemsPanelButton* tab = CurrentCategory.Get()) tab->DeselectAllButtons();
}

void LeftPanel::ClearSelectedEffect() {
  for (const Ref<ItemsPanelButton>& tab : _panelButtons)
    if (tab) tab->SetHighlight(false);
}

void LeftPanel::OnSelectItem(ItemsPanelButton* tab) { CurrentSelected = tab; }

// Matching is exact; an unknown name leaves the category unchanged.
void LeftPanel::ChangeClothCategory(std::string_view name) {
  if (name == "Regular") clothCategory = ClothCategory::Regular;
  if (name == "Military") clothCategory = ClothCategory::Military;
}

void LeftPanel::Snap(ScrollRect* scroll, RectTransform* target) {
  if (!scroll || !target || !scroll->content) return;
  // Pending layout is applied first, since the positions read below would otherwise be out of
  // date.
  Canvas::ForceUpdateCanvases();
  RectTransform* content = scroll->content.Get();
  Transform* view = scroll->transform();
  Vec2 contentAt = view->InverseTransformPoint(content->transform()->position());
  Vec2 targetAt = view->InverseTransformPoint(target->transform()->position());
  Vec2 p = content->anchoredPosition();
  // Both points are in the scroll view's space, so their difference is the needed offset: content
  // at y 50 and a target at -250 give 300. The horizontal position is kept.
  content->SetAnchoredPosition({p.x, contentAt.y - targetAt.y});
}

void LeftPanel::SnapTo(RectTransform* target) { Snap(itemsPanelScroll.Get(), target); }
void LeftPanel::SnapToSmallGrid(RectTransform* target) { Snap(smallGridItemsScroll.Get(), target); }

void LeftPanel::ReverseGridElements() {
  // Locked because each press negates the current scale: a press halfway, at x 0.2, would aim for
  // -0.2 instead of a full mirror.
  if (Button* b = reverseButton.Get()) b->SetInteractable(false);
  for (const Ref<GameObject>& grid : {smallGridItems, bigGridItems}) {
    if (!grid) continue;
    for (Transform* child : grid->transform()->children()) {
      Vec3 s = child->localScale();
      // The tween is linked to the child because refilling a grid destroys its buttons, possibly
      // in mid-tween.
      Tween::Scale(child, Vec3{-s.x, s.y, s.z}, kMirrorSeconds).SetUpdate(true).SetLink(child->gameObject());
    }
  }
  if (SFXManager* sfx = SFXManager::Current()) sfx->ButtonClick();
  StartRoutine(ReverseWait());
}

Routine LeftPanel::ReverseWait() {
  // Waiting in real time lets the button unlock even while game time is paused.
  co_await WaitForSecondsRealtime(kReverseLockSeconds);
  if (Button* b = reverseButton.Get()) b->SetInteractable(true);
}

}  // namespace game
