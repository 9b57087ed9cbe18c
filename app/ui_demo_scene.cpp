/*
 * Assembles a canvas with one panel of working widgets. MakeRect creates the parented rectangle
 * that MakeImage and MakeLabel build on, and BuildUiDemo nests their results. The panel's direct
 * children are placed by its layout group, while parts deeper down, such as labels and the
 * slider's handle, are positioned within their own parent.
 */
#include "app/ui_demo_scene.h"

#include <memory>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"

namespace game {
namespace {
using namespace engine;

RectTransform* MakeRect(Transform* parent, const char* name, Vec2 size) {
  auto* g = new GameObject(name);
  g->transform()->SetParent(parent, false);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetSizeDelta(size);
  return rt;
}

Image* MakeImage(Transform* parent, const char* name, Vec2 size, Color color) {
  auto* img = MakeRect(parent, name, size)->gameObject()->AddComponent<Image>();
  img->color = color;
  return img;
}

Text* MakeLabel(Transform* parent, const std::string& text, float size, Color color) {
  RectTransform* rt = MakeRect(parent, "Label", {});
  // Anchored to all four corners with no extra size, the label fills its parent, whatever size
  // that has.
  rt->SetAnchors({0, 0}, {1, 1});
  auto* t = rt->gameObject()->AddComponent<RichText>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  // The label covers its whole parent, so it must let pointer hits through to the image behind it.
  t->raycastTarget = false;
  return t;
}
}  // namespace

void BuildUiDemo() {
  (new GameObject("EventSystem"))->AddComponent<EventSystem>();
  auto* canvasObject = new GameObject("Canvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  canvasObject->AddComponent<GraphicRaycaster>();

  // A panel in the bottom-left corner with its widgets stacked.
  Image* panel = MakeImage(canvasObject->transform(), "Panel", {460, 420}, Color::FromRGBA8(30, 36, 48, 220));
  RectTransform* prt = panel->rectTransform();
  // Anchors and pivot all sit at the bottom-left corner, which makes the position below a plain 40
  // unit margin.
  prt->SetAnchors({0, 0}, {0, 0});
  prt->SetPivot({0, 0});
  prt->SetAnchoredPosition({40, 40});
  auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Leaves 400 by 360 inside the panel. The widgets are at most 400 wide, and their heights of 60,
  // 90, 24 and 60 plus three gaps of 24 take 306.
  column->padding = {30, 30, 30, 30};
  column->spacing = 24;
  column->childAlignment = TextAnchor::UpperCenter;

  // The outer rectangle gives the layout group a sized slot; the label inside only fills it.
  MakeLabel(MakeRect(panel->transform(), "Title", {400, 60})->transform(), "<b>Sandbox</b> <color=#ffd21f>UI</color>",
            44, Color::white());

  Image* buttonImage = MakeImage(panel->transform(), "Button", {400, 90}, Color::FromRGBA8(58, 130, 246));
  auto* button = buttonImage->gameObject()->AddComponent<Button>();
  Ref<Text> label = MakeLabel(buttonImage->transform(), "Press me", 36, Color::white());
  // Shared, because the handler outlives this function and copies of it must go on with the same
  // count.
  auto presses = std::make_shared<int>(0);
  button->onClick.Add([label, presses] {
    // The reference is resolved at each press, so a destroyed label is skipped, and the count then
    // stays where it is.
    if (Text* t = label.Get()) t->text = "Pressed " + std::to_string(++*presses);
  });

  Image* track = MakeImage(panel->transform(), "Slider", {400, 24}, Color::FromRGBA8(80, 88, 104));
  RectTransform* fill = MakeRect(track->transform(), "Fill", {});
  fill->gameObject()->AddComponent<Image>()->color = Color::FromRGBA8(255, 210, 31);
  RectTransform* handleArea = MakeRect(track->transform(), "Handle Area", {});
  // Stretched over the track, so the handle has the full width to travel in.
  handleArea->SetAnchors({0, 0}, {1, 1});
  RectTransform* handle = MakeRect(handleArea->transform(), "Handle", {36, 36});
  handle->gameObject()->AddComponent<Image>();
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->fillRect = fill;
  slider->handleRect = handle;
  // The maximum goes first, so that the value 2 is in range when it is set.
  slider->SetMaxValue(3);
  slider->SetWholeNumbers(true);
  slider->SetValue(2);

  Image* box = MakeImage(panel->transform(), "Toggle", {60, 60}, Color::white());
  Image* check = MakeImage(box->transform(), "Checkmark", {40, 40}, Color::FromRGBA8(34, 197, 94));
  box->gameObject()->AddComponent<Toggle>()->graphic = check;
}

}  // namespace game
