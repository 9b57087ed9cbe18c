/*
 * Caption and Backdrop wrap the HUD's primitives with the menus' defaults, and
 * BuildNotificationPopUp combines the two into a toast, then hands the finished panel, text and
 * bar to the component that runs it.
 */
#include "editing/menu_widgets.h"

#include "foundation/localization/text_localized_ui.h"
#include "foundation/ui/notification_pop_up.h"
#include "platform/core/game_object.h"

namespace game {

Text* MenuWidgets::Caption(RectTransform* r, const std::string& text, float size, Color color, const std::string& key) {
  // Anchors at opposite corners with zero size make the label follow r whenever r is resized.
  RectTransform* area = HudWidgets::Rect(r, "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  Text* label = HudWidgets::Label(area, text, size, TextAnchor::MiddleCenter, color);
  label->fontStyle = FontStyle::Bold;
  // Without a key no localising component is added, so text stays as given.
  if (!key.empty()) area->gameObject()->AddComponent<TextLocalizedUI>()->localizedString = LocalizedString(key);
  return label;
}

Image* MenuWidgets::Backdrop(RectTransform* r, const std::string& sprite, Color color) {
  Image* image = HudWidgets::Picture(r, sprite, color);
  image->preserveAspect = false;
  image->raycastTarget = false;
  return image;
}

NotificationPopUp* MenuWidgets::BuildNotificationPopUp(Component* canvas) {
  RectTransform* root = HudWidgets::Rect(canvas, "NotificationPopUp", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  RectTransform* panel =
      HudWidgets::Rect(root, "Panel", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, NotificationPopUp::kHiddenY}, {720, 75});
  Backdrop(panel, "Sprites/HUD/Panel", Color::FromRGBA8(40, 36, 48, 235));
  // The pivot is on the bar's left edge, placed half the full width left of centre. Growing the
  // width from 0 to kProgressWidth therefore extends the bar to the right only and ends centred.
  RectTransform* bar =
      HudWidgets::Rect(panel, "Progress", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f},
                       {-NotificationPopUp::kProgressWidth / 2, 0}, {0, NotificationPopUp::kProgressHeight});
  Backdrop(bar, "", HudStyle::accent * Color{1, 1, 1, 0.45f});
  Text* text = Caption(panel, "", 38, Color::white());

  // The component sits on the root that fills the canvas, so moving the panel leaves its own
  // object in place.
  auto* toast = root->gameObject()->AddComponent<NotificationPopUp>();
  toast->notificationPanel = panel;
  toast->notificationText = text;
  toast->notificationProgress = bar;
  return toast;
}

}  // namespace game
