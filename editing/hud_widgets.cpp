/*
 * Builds HUD elements in code: a rectangle is created under a parent first, then an image, text,
 * button or slider is added to its object. The larger builders are composed from the smaller ones,
 * and the returned pointer lets the caller adjust the result.
 */
#include "editing/hud_widgets.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/serial/resource.h"

namespace game {

RectTransform* HudWidgets::Rect(Component* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                                Vec2 position, Vec2 size) {
  auto* g = new GameObject(name);
  g->transform()->SetParent(parent->transform(), false);
  auto* r = g->AddComponent<RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(position);
  return r;
}

// Offsets are measured from the anchored corners, so the right and top insets are negated: a right
// inset of 10 becomes an x offset of -10.
void HudWidgets::Fill(RectTransform* r, float left, float bottom, float right, float top) {
  r->SetAnchors({0, 0}, {1, 1});
  r->SetOffsetMin({left, bottom});
  r->SetOffsetMax({-right, -top});
}

Image* HudWidgets::Picture(RectTransform* r, const std::string& sprite, Color color) {
  auto* img = r->gameObject()->AddComponent<Image>();
  if (!sprite.empty()) img->sprite = Resources::Load<Sprite>(sprite);
  // Only the left border is tested to choose slicing. A sliced image must stretch freely, so the
  // aspect ratio is kept just for simple images that have a sprite.
  if (img->sprite && img->sprite->border.left > 0) img->type = ImageType::Sliced;
  img->preserveAspect = img->type == ImageType::Simple && img->sprite != nullptr;
  img->color = color;
  return img;
}

Text* HudWidgets::Label(RectTransform* r, const std::string& text, float size, TextAnchor alignment, Color color) {
  auto* t = r->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->alignment = alignment;
  t->color = color;
  t->raycastTarget = false;
  // Long words and long translations shrink to the rectangle instead of breaking mid-word.
  t->resizeTextForBestFit = true;
  // The smallest size is 40% of the requested one but at least 10: size 40 may shrink to 16, while
  // size 20 gives 8 and is held at 10.
  t->resizeTextMinSize = std::max(10.f, size * 0.4f);
  return t;
}

Button* HudWidgets::IconButton(Component* parent, const std::string& name, Vec2 anchor, Vec2 position, float size,
                               const std::string& icon, bool round) {
  RectTransform* r = Rect(parent, name, anchor, anchor, {0.5f, 0.5f}, position, {size, size});
  Picture(r, round ? "Sprites/HUD/Round" : "Sprites/HUD/Button");
  auto* b = r->gameObject()->AddComponent<Button>();
  RectTransform* glyph = Rect(r, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {size * 0.62f, size * 0.62f});
  // The icon ignores the pointer, leaving presses to the button's own background.
  Picture(glyph, icon)->raycastTarget = false;
  return b;
}

Slider* HudWidgets::ValueSlider(RectTransform* r, Color trackColor) {
  Picture(r, "Sprites/HUD/Button", trackColor);
  auto* slider = r->gameObject()->AddComponent<Slider>();
  RectTransform* fill = Rect(r, "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {}, {0, 0});
  Picture(fill, "Sprites/HUD/Button", HudStyle::accent)->raycastTarget = false;
  // This reads the size delta, which equals the height only if the rectangle is not stretched
  // vertically by its anchors.
  float height = r->sizeDelta().y;
  float handleWidth = height * 1.8f;
  // The handle travels over the track inset by half its width, so it stays on the track and the
  // pointer at either visual end reads the slider's end value.
  RectTransform* area = Rect(r, "HandleSlideArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  Fill(area, handleWidth / 2, 0, handleWidth / 2, 0);
  // The handle's anchors span the area's height, so its size delta is added to that height: for a
  // track 20 high, the handle is 36 wide and 20 + 16 = 36 high, which makes it square.
  RectTransform* handle = Rect(area, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {handleWidth, height * 0.8f});
  Picture(handle, "Sprites/HUD/Round");
  slider->fillRect = fill;
  slider->handleRect = handle;
  return slider;
}

}  // namespace game
