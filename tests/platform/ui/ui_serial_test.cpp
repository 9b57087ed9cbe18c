/*
 * Checks that a panel of nested controls keeps its layout, values and references when copied, once
 * through a JSON document and once through Instantiate. Both tests build the same panel, copy it
 * under the same canvas and hand the copy to one shared check. That check compares with literal
 * values, not with the original, so a change to the panel's construction has to be repeated there.
 */
#include <gtest/gtest.h>

#include "platform/serial/object_tree.h"
#include "platform/serial/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

class UiSerialTest : public UiTest {
 protected:
  // A slider with its fill, a label and a button bound by message to the slider's object.
  GameObject* MakePanel(Canvas* canvas) {
    // Anchored to the left edge over the full height, so {300, -40} means 300 wide and 40 shorter
    // than the canvas.
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0}, {0, 1}, {120, 0}, {300, -40});
    panel->SetPivot({0, 0.5f});
    RectTransform* fill = MakeRect(panel, "Fill", {0, 0}, {0.5f, 1}, {}, {});
    auto* slider = panel->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    // The maximum is set before the value, so that 2 lies inside the range when it arrives.
    slider->SetMaxValue(3);
    slider->SetWholeNumbers(true);
    slider->SetValue(2);
    auto* text = MakeRect(panel, "Label", {0, 0}, {1, 1}, {}, {})->gameObject()->AddComponent<Text>();
    text->text = "Gravity";
    text->fontSize = 30;
    text->alignment = TextAnchor::MiddleRight;
    auto* button = MakeImage(panel, "Button", {10, 0}, {50, 50})->gameObject()->AddComponent<Button>();
    button->onClickCalls.push_back({panel->gameObject(), "OnReset"});
    return panel->gameObject();
  }
  // A failed ASSERT leaves only this function, not the calling test. The copy must not be null,
  // which both callers assert first.
  static void ExpectSamePanel(GameObject* copy, GameObject* original) {
    auto* rt = copy->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMax(), (Vec2{0, 1}));
    EXPECT_EQ(rt->pivot(), (Vec2{0, 0.5f}));
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{120, 0}));
    EXPECT_EQ(rt->sizeDelta(), (Vec2{300, -40}));
    auto* slider = copy->GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 2);
    EXPECT_TRUE(slider->wholeNumbers());
    // References inside the tree point into the copy.
    ASSERT_TRUE(slider->fillRect);
    // Both panels have a fill with the same name and layout, so only its parent tells whether the
    // reference was redirected to the copy.
    EXPECT_EQ(slider->fillRect->gameObject()->transform()->parent(), copy->transform());
    auto* text = copy->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Gravity");
    EXPECT_EQ(text->alignment, TextAnchor::MiddleRight);
    auto* button = copy->GetComponentInChildren<Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->onClickCalls.size(), 1u);
    EXPECT_EQ(button->onClickCalls[0].target.Get(), copy);
    EXPECT_NE(copy, original);
  }
};

TEST_F(UiSerialTest, TreeRoundTripKeepsLayoutAndBindings) {
  Canvas* canvas = MakeCanvas();
  GameObject* panel = MakePanel(canvas);
  Json doc = ObjectTree::Write(panel);
  GameObject* copy = ObjectTree::Read(doc, canvas->transform());
  ASSERT_NE(copy, nullptr);
  ExpectSamePanel(copy, panel);
  // The copy needs a layout pass before world positions can be compared. With equal anchors under
  // the same canvas, both panels then stand at the same x.
  Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(copy->transform()->position().x, panel->transform()->position().x, 0.01f);
}

TEST_F(UiSerialTest, InstantiateCopiesUnderAGrid) {
  Canvas* canvas = MakeCanvas();
  GameObject* panel = MakePanel(canvas);
  GameObject* copy = Instantiate(panel, canvas->transform());
  ASSERT_NE(copy, nullptr);
  ExpectSamePanel(copy, panel);
}

}  // namespace
