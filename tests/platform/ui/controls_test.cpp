/*
 * Drives a slider, two scroll views and an input field the way a user would, with simulated
 * pointer moves, SDL text events and key presses, then checks the values and rectangles that
 * result. The tests build their controls by hand under the fixture's canvas and wire up the parts
 * a control moves or reads, such as a handle, content or label. Pointer positions are given from
 * the canvas centre and converted by Screen. Callbacks write into local variables, so the order
 * and number of notifications can be compared as well as the final state.
 */
#include <gtest/gtest.h>

#include "platform/app/application.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class ControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, SliderDragSetsWholeNumbers) {
  // A 1000-wide slider with a handle area of the same width.
  Image* bg = MakeImage(canvas, "slider", {}, {1000, 40});
  // Anchors from 0 to 1 with no extra size stretch the area over the slider, so the handle travels
  // the full 1000 units.
  RectTransform* area = MakeRect(bg, "area", {0, 0}, {1, 1}, {}, {});
  RectTransform* handle = MakeRect(area, "handle", {0, 0}, {0, 1}, {}, {20, 0});
  handle->gameObject()->AddComponent<Image>();
  RectTransform* fill = MakeRect(bg, "fill", {0, 0}, {0, 1}, {}, {});
  auto* s = bg->gameObject()->AddComponent<Slider>();
  s->handleRect = handle;
  s->fillRect = fill;
  s->SetMaxValue(10);
  s->SetWholeNumbers(true);
  std::vector<float> values;
  s->onValueChanged.Add([&](float v) { values.push_back(v); });

  // The slider is centred, so its left end is at -500. The value is 0 already, so this press
  // reports no change and the list below starts with 4.
  Press(Screen({-500, 0}));  // left end
  EXPECT_EQ(s->value(), 0);
  MoveTo(Screen({-500 + 370, 0}));  // 37 % → 3.7 → 4
  EXPECT_EQ(s->value(), 4);
  MoveTo(Screen({-500 + 720, 0}));
  Release(Screen({-500 + 720, 0}));
  EXPECT_EQ(s->value(), 7);
  // 720 of 1000 is 7.2, rounded to 7. The release at the same point adds no second 7.
  EXPECT_EQ(values, (std::vector<float>{4, 7}));
  // The slider shows its value through anchors: 7 of 10 puts the fill's right anchor and the
  // handle at 0.7 of their parents' width.
  EXPECT_NEAR(fill->anchorMax().x, 0.7f, 1e-5f);
  EXPECT_NEAR(handle->anchorMin().x, 0.7f, 1e-5f);

  // Values set from code are clamped and rounded too.
  s->SetValue(12.6f);
  EXPECT_EQ(s->value(), 10);
  s->SetValue(-3);
  EXPECT_EQ(s->value(), 0);
}

TEST_F(ControlsTest, ScrollViewScrollsByDragAndByPosition) {
  RectTransform* view = MakeRect(canvas, "view", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  // Anchored to the view's top edge with the pivot on its own top edge, the content has an
  // anchored y equal to the distance scrolled: 0 at the top, 800 at the bottom (1200 - 400).
  RectTransform* content = MakeRect(view, "content", {0, 1}, {1, 1}, {}, {0, 1200});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  scroll->movementType = MovementType::Clamped;
  scroll->inertia = false;
  Frames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);

  // Dragging up by 400 shows the middle of the 800 that do not fit.
  Press(Screen({0, 0}));
  MoveTo(Screen({0, 200}));
  MoveTo(Screen({0, 400}));
  Release(Screen({0, 400}));
  EXPECT_NEAR(content->anchoredPosition().y, 400, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);

  // Clamped: dragging far past the end stops at the bottom.
  Press(Screen({0, 0}));
  MoveTo(Screen({0, 100}));
  // Starting from 400, this pull would reach 1900, but the content stops at 800, which is
  // normalized position 0.
  MoveTo(Screen({0, 1500}));
  Release(Screen({0, 1500}));
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-3f);

  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);

  // A point of the content outside the mask takes no hits.
  Image* below = MakeImage(content, "below", {0, -1100}, {100, 100});
  below->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
  PointerEventData e;
  e.position = below->transform()->position();
  std::vector<RaycastResult> hits;
  EventSystem::current()->RaycastAll(e, hits);
  for (auto& h : hits) EXPECT_NE(h.gameObject.Get(), below->gameObject());
}

// Movement type and inertia keep their defaults here, unlike in the clamped test above. The
// content starts at its top, so pulling down goes past the edge at once.
TEST_F(ControlsTest, ElasticScrollSpringsBack) {
  RectTransform* view = MakeRect(canvas, "view", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
  view->gameObject()->AddComponent<Image>();
  RectTransform* content = MakeRect(view, "content", {0, 1}, {1, 1}, {}, {0, 800});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  Press(Screen({0, 0}));
  MoveTo(Screen({0, -20}));
  MoveTo(Screen({0, -200}));
  // Past the top edge the content follows less than the pointer.
  float pulled = content->anchoredPosition().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -200);
  Release(Screen({0, -200}));
  // The return takes time, so frames must run before the content is back at 0.
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ControlsTest, InputFieldTypesAndSubmits) {
  Image* box = MakeImage(canvas, "field", {}, {400, 60});
  RectTransform* label = MakeRect(box, "text", {0, 0}, {1, 1}, {}, {});
  auto* text = label->gameObject()->AddComponent<Text>();
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->textComponent = text;
  field->characterLimit = 5;
  std::string submitted, ended;
  field->onSubmit.Add([&](const std::string& s) { submitted = s; });
  field->onEndEdit.Add([&](const std::string& s) { ended = s; });

  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "ignored");
  Application::SdlEvent().Invoke(typed);
  EXPECT_EQ(field->text(), "");  // not focused yet

  Click(Screen({}));
  ASSERT_TRUE(field->isFocused());
  // Six characters in seven bytes, because é takes two in UTF-8. The limit of 5 counts characters:
  // it drops the "!" and keeps the o, although "héllo" is six bytes long.
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "héllo!");
  Application::SdlEvent().Invoke(typed);
  EXPECT_EQ(field->text(), "héllo");  // five characters
  Input::PushKey(KeyCode::Backspace, true);
  Frames(1);
  Input::PushKey(KeyCode::Backspace, false);
  // Checks the label and not the field, so the edit must also have reached the text component.
  EXPECT_EQ(text->text, "héll");
  // Return submits and also ends the edit: both callbacks get the text, and the field loses focus.
  Input::PushKey(KeyCode::Return, true);
  Frames(1);
  EXPECT_EQ(submitted, "héll");
  EXPECT_EQ(ended, "héll");
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
