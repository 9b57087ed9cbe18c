/*
 * Both directions end in SlideTo, which replaces any running tween and starts from the current
 * position; only PlayForward resets that position first.
 */
#include "editing/name_banner.h"

#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/rect_transform.h"

namespace game {

ENGINE_REGISTER_COMPONENT(NameBanner);

NameBanner* NameBanner::Find() { return FindObjectOfType<NameBanner>(true); }

void NameBanner::PlayForward() {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  rect->SetAnchoredPosition({rect->anchoredPosition().x, hiddenY});
  SlideTo(shownY);
}

void NameBanner::PlayBackwards() { SlideTo(hiddenY); }

void NameBanner::SlideTo(float y) {
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  // Otherwise the old tween would keep writing y against the new one.
  tween_.Kill();
  tween_ = Tween::AnchorMoveY(rect, y, duration).SetUpdate(true).SetEase(Ease::OutQuad).SetLink(this);
}

}  // namespace game
