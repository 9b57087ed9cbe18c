/*
 * Turns a touch on a catalogue button into either a scroll of the list or the drag of an item
 * preview. Start builds both states; OnBeginDrag records the start point and tells the scroll
 * state, OnDrag asks Choose until one state wins, and later events go to that state until
 * OnEndDrag clears it. A scroll can still become a preview, but a preview does not turn back into
 * a scroll.
 */
#include "editing/drag_n_drop_button.h"

#include <cmath>

#include "editing/drag_n_drop_object.h"
#include "editing/drag_n_drop_preview_item.h"
#include "editing/drag_n_drop_scroll_view.h"
#include "editing/top_right_panel.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/tutorial/tutorial_progress.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DragNDropButton);

// Defined here, where both state classes are complete: the header only forward-declares them, and
// unique_ptr needs the full type to delete them.
DragNDropButton::DragNDropButton() = default;
DragNDropButton::~DragNDropButton() = default;

void DragNDropButton::Start() {
  previewState_ = std::make_unique<DragNDropPreviewItem>(objectPreview.Get());
  scrollState_ = std::make_unique<DragNDropScrollView>();
  previewState_->Start(this);
  scrollState_->Start(this);
  if (DragNDropObject* preview = objectPreview.Get()) objectName = preview->DisplayName();
  // Not a scene search: every catalogue button starts, so a search each would make loading quadratic.
  interactiveTutorial = TutorialProgress::Current();
}

void DragNDropButton::Select() {
  if (Image* img = selectedImage.Get()) img->gameObject()->SetActive(true);
  if (TopRightPanel* panel = TopRightPanel::Current()) panel->DisableEffects();
}

void DragNDropButton::Deselect() {
  if (Image* img = selectedImage.Get()) img->gameObject()->SetActive(false);
}

void DragNDropButton::PlayBeginDragSound() const {
  if (SFXManager* sfx = SFXManager::Current()) sfx->CustomClip(onBeginDragSound);
}

DragNDropItem* DragNDropButton::Choose(Vec2 position) const {
  Vec2 d = position - dragStartPosition;
  if (d.x * d.x + d.y * d.y < 9.9999994e-11f) return nullptr;
  // Thresholds are reference pixels; the pointer reports screen pixels.
  float limit = kPreviewTravel * CanvasScaler::ReferencePixelsToScreen(1);
  // Sideways travel is tested first and wins when both pass. If one reference pixel is 2 screen
  // pixels, limit is 46: travel (50, 60) pulls a preview, (10, 60) scrolls and (40, 40) stays
  // undecided.
  if (std::abs(d.x) > limit) return previewState_.get();
  // Undecided until the travel passes the limit one way or the other, however slow the drag.
  if (std::abs(d.y) > limit) return scrollState_.get();
  return nullptr;
}

// A pointer exactly on an edge counts as inside. Without a list or its RectTransform the answer is
// false, so a scroll simply goes on.
bool DragNDropButton::OutsideListSideways(Vec2 position) const {
  ScrollRect* list = scrollState_ ? scrollState_->scrollRect.Get() : nullptr;
  auto* rect = list ? list->GetComponent<RectTransform>() : nullptr;
  if (!rect) return false;
  Vec2 corners[4];
  rect->GetWorldCorners(corners);
  return position.x < corners[0].x || position.x > corners[2].x;
}

void DragNDropButton::OnBeginDrag(PointerEventData& e) {
  if (!scrollState_) return;
  dragStartPosition = e.position;
  // The scroll state hears of the start before any choice is made, so the list has seen the whole
  // drag if scrolling wins.
  scrollState_->OnBeginDrag(e);
}

void DragNDropButton::OnDrag(PointerEventData& e) {
  if (!currentDragState_) {
    if (!scrollState_) return;
    currentDragState_ = Choose(e.position);
    // The deciding event only chooses; the state takes the events that follow.
    if (currentDragState_) currentDragState_->Enter();
    return;
  }
  // A scroll that leaves the list sideways becomes a preview.
  if (currentDragState_ == scrollState_.get() && previewState_ && OutsideListSideways(e.position)) {
    // Ends the scroll first, because the list gets no more events from this touch. The current
    // event then goes on to the preview.
    scrollState_->OnEndDrag(e);
    currentDragState_ = previewState_.get();
    currentDragState_->Enter();
  }
  currentDragState_->OnDrag(e);
}

void DragNDropButton::OnEndDrag(PointerEventData& e) {
  if (currentDragState_) currentDragState_->OnEndDrag(e);
  // Cleared so that the next touch chooses afresh.
  currentDragState_ = nullptr;
}

void DragNDropButton::OnPointerClick(PointerEventData&) {
  if (SFXManager* sfx = SFXManager::Current()) sfx->ButtonClick();
  if (UIManager* ui = UIManager::Instace()) ui->ButtonClicked(gameObject());
  if (TopRightPanel* panel = TopRightPanel::Current()) {
    panel->DisableEffects();
    TopRightPanel::setSprite.Invoke(nullptr);
  }
}

}  // namespace game
