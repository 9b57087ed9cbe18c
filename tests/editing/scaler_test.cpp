// The scale slider and the scale handle acting on real props under the registry.
#include <cmath>

#include <nlohmann/json.hpp>

#include "editing/scaler.h"
#include "editing/slider_scaler.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/serial/object_tree.h"
#include "tests/editing/editing_fixture.h"
#include "vehicles/vehicle_part.h"
#include "weapons/gunshot_weapon.h"

namespace game::test {
namespace {

// Covers two tools that share a class name. SliderScaler::Scaler maps a slider value from 0 to 1
// onto the range between an item's minScale and maxScale. Scaler is a handle in the scene that
// adds pointer movement times scaleSpeed to the current scale. Both keep the sign of a mirrored x
// scale.
class ScalerTest : public EditingTest {
 protected:
  // A resting prop with its own scale limits.
  SelectableItem* Limited(const char* name, Vec2 at, float minScale, float maxScale) {
    // A static body is not moved by gravity, so a change in position comes from the tool under
    // test.
    SelectableItem* item = Prop(name, at, RigidbodyType2D::Static);
    item->minScale = {minScale, minScale, 1};
    item->maxScale = {maxScale, maxScale, 1};
    return item;
  }
  // The slider tool on its own object with a slider and a text.
  SliderScaler::Scaler* SliderTool() {
    auto* g = new GameObject("ScaleSlider");
    auto* tool = g->AddComponent<SliderScaler::Scaler>();
    auto* sliderObject = new GameObject("Slider");
    sliderObject->transform()->SetParent(g->transform(), false);
    tool->slider = sliderObject->AddComponent<Slider>();
    auto* textObject = new GameObject("Value");
    textObject->transform()->SetParent(g->transform(), false);
    tool->valueText = textObject->AddComponent<Text>();
    // The tool starts switched off because Init is expected to switch it on.
    g->SetActive(false);
    return tool;
  }
  // The scale handle in front of the target, with a collider the pointer can drag on.
  Scaler* Handle(GameObject* target, float speed) {
    auto* g = new GameObject("ScaleHandle");
    g->transform()->SetPosition({0, 0, -1});
    auto* circle = g->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.6f);
    circle->SetIsTrigger(true);
    auto* handle = g->AddComponent<Scaler>();
    handle->scaleSpeed = speed;
    handle->objectToScale = target;
    // The target is assigned before this frame, so the handle has taken over its limits and start
    // mass by the time the helper returns.
    Frames(1);
    return handle;
  }
  // Presses the handle, holds still one frame (recorded), then moves by delta pixels and releases.
  // The physics step first places the handle's collider where the handle followed its target to.
  void DragHandle(const Scaler* handle, Vec2 delta) {
    Frames(1);
    Vec2 at = ScreenOf(handle->transform()->position());
    Press(at);
    Frames(1);
    MoveTo(at + delta);
    // Released where the last move ended, so the release itself adds nothing to the distance
    // dragged.
    Release(at + delta);
  }
  void Multi(std::initializer_list<SelectableItem*> items) {
    for (SelectableItem* item : items) multi->AddInList(item->gameObject());
  }
};

TEST_F(ScalerTest, SliderMapsOntoEachItemsOwnRange) {
  SelectableItem* small = Limited("Small", {-2, 0}, 0.5f, 1.5f);
  SelectableItem* big = Limited("Big", {2, 0}, 1, 4);
  Multi({small, big});
  SliderScaler::Scaler* tool = SliderTool();
  // The last argument selects the mode: true scales the items of the container, false scales the
  // single object given second. The pointer that is not used is passed as null.
  tool->Init(multi, nullptr, true);
  EXPECT_TRUE(tool->gameObject()->activeSelf());

  struct Case {
    float value, small, big;
  };
  // Each item interpolates in its own range. At 0.25 the small one gets 0.5 + 0.25 * 1 = 0.75 and
  // the big one 1 + 0.25 * 3 = 1.75.
  for (Case c : {Case{0, 0.5f, 1}, Case{1, 1.5f, 4}, Case{0.25f, 0.75f, 1.75f}}) {
    SCOPED_TRACE(c.value);
    tool->slider->SetValue(c.value);
    EXPECT_NEAR(small->transform()->localScale().x, c.small, 1e-4f);
    EXPECT_NEAR(small->transform()->localScale().y, c.small, 1e-4f);
    EXPECT_NEAR(big->transform()->localScale().x, c.big, 1e-4f);
  }
  // The multi-selection read-out is not rounded to whole percent.
  EXPECT_EQ(tool->valueText->text, "25 %");
  tool->slider->SetValue(0.374f);
  EXPECT_EQ(tool->valueText->text, "37.4 %");
}

TEST_F(ScalerTest, InitStartsAtTheTargetsFractionAndShowsWholePercent) {
  SelectableItem* item = Limited("Prop", {0, 0}, 1, 3);
  // The start fraction uses the size without its sign: (2.5 - 1) / (3 - 1) = 0.75. The negative x
  // is remembered separately in isFlip.
  item->transform()->SetLocalScale({-2.5f, 2.5f, 1});
  SliderScaler::Scaler* tool = SliderTool();
  tool->Init(nullptr, item->gameObject(), false);
  EXPECT_NEAR(tool->slider->value(), 0.75f, 1e-5f);
  EXPECT_TRUE(tool->isFlip);
  EXPECT_EQ(tool->valueText->text, "75 %");
  // Setting the start value scales nothing.
  EXPECT_FLOAT_EQ(item->transform()->localScale().x, -2.5f);

  // Two items at 1/4 and 3/4 of their ranges average to 1/2.
  SelectableItem* other = Limited("Other", {3, 0}, 2, 6);
  // 3 in the range 2 to 6 is (3 - 2) / 4 = 0.25. Averaged with the first item's 0.75 this gives
  // 0.5.
  other->transform()->SetLocalScale({3, 3, 1});
  Multi({item, other});
  tool->Init(multi, nullptr, true);
  EXPECT_NEAR(tool->slider->value(), 0.5f, 1e-5f);
  // Holds one start mass per selected item, in the order of the selection.
  ASSERT_EQ(tool->_defaultObjectsMass.size(), 2u);
  EXPECT_FLOAT_EQ(tool->_defaultObjectsMass[1], other->GetComponent<Rigidbody2D>()->mass());
}

TEST_F(ScalerTest, RepeatedInitListensOnceAndSurvivesDegenerateTargets) {
  // Equal limits give a range of zero, so the start fraction would be 0 / 0. The tool has to show
  // 0 % and must not pass NaN to the slider.
  SelectableItem* flat = Limited("Flat", {0, 0}, 2, 2);
  SliderScaler::Scaler* tool = SliderTool();
  tool->Init(nullptr, flat->gameObject(), false);
  tool->Init(multi, nullptr, true);  // an empty multi-selection
  tool->Init(nullptr, flat->gameObject(), false);
  // Three Init calls must leave one listener, or a single slider move would be applied several
  // times.
  EXPECT_EQ(tool->slider->onValueChanged.Count(), 1u);
  EXPECT_FALSE(std::isnan(tool->slider->value()));
  EXPECT_EQ(tool->valueText->text, "0 %");

  // Switching the tool off drops both targets, so nothing stays attached to it while it is hidden.
  tool->gameObject()->SetActive(false);
  EXPECT_FALSE(tool->objectToScale);
  EXPECT_FALSE(tool->selectedContainer);
}

TEST_F(ScalerTest, SliderKeepsMirroredObjectsMirroredAndTheGunsTriggerZoneSmall) {
  using Json = nlohmann::json;
  // The weapon's triggerZone field refers by id 11 to the collider on the child, which comes later
  // in the document. Reading therefore has to resolve references across the whole tree.
  Json gunDoc = {{"name", "Gun"},
                 {"id", 1},
                 {"components",
                  {{{"type", "Rigidbody2D"}, {"id", 2}},
                   {{"type", "BoxCollider2D"}, {"id", 3}},
                   {{"type", "SelectableItem"}, {"id", 4}},
                   {{"type", "GunshotWeapon"}, {"id", 5}, {"fields", {{"triggerZone", {{"ref", 11}}}}}}}},
                 {"children",
                  {{{"name", "TriggerZone"},
                    {"id", 10},
                    {"components", {{{"type", "CircleCollider2D"}, {"id", 11}, {"fields", {{"isTrigger", true}}}}}}}}}};
  GameObject* gun = ObjectTree::Read(gunDoc, registry->transform());
  ASSERT_NE(gun, nullptr);
  Collider2D* zone = gun->GetComponent<GunshotWeapon>()->TriggerZone();
  ASSERT_NE(zone, nullptr);
  auto* item = gun->GetComponent<SelectableItem>();
  item->minScale = {0.5f, 0.5f, 1};
  item->maxScale = {2, 2, 1};
  Frames(1);

  SliderScaler::Scaler* tool = SliderTool();
  struct Case {
    float startX, value, x;
    bool zoneOn;
  };
  // The range 0.5 to 2 turns 0.7 into 0.5 + 0.7 * 1.5 = 1.55. The zone is on at 0.8 and 1.25 and
  // off at 1.55, judged by size, so the mirrored gun behaves the same. The last case shows that it
  // comes back on after being off.
  for (Case c : {Case{1, 0.5f, 1.25f, true}, Case{1, 0.7f, 1.55f, false}, Case{-1, 0.7f, -1.55f, false},
                 Case{-1, 0.2f, -0.8f, true}}) {
    SCOPED_TRACE(c.startX);
    // Set before Init, which reads the sign of x to decide whether the object is mirrored.
    gun->transform()->SetLocalScale({c.startX, 1, 1});
    tool->Init(nullptr, gun, false);
    tool->slider->SetValue(c.value);
    EXPECT_NEAR(gun->transform()->localScale().x, c.x, 1e-4f);
    EXPECT_EQ(zone->enabled(), c.zoneOn);
  }
}

TEST_F(ScalerTest, ShrinkingTheSelectionLowersEachItemByItsLoss) {
  SelectableItem* a = Limited("A", {-2, 1}, 1, 3);
  SelectableItem* b = Limited("B", {2, 1}, 0.5f, 1);
  a->transform()->SetLocalScale({3, 3, 1});
  b->transform()->SetLocalScale({-1, 1, 1});
  Multi({a, b});
  SliderScaler::Scaler* tool = SliderTool();
  tool->Init(multi, nullptr, true);
  tool->slider->SetValue(0);
  // Each item sinks by the size it lost. A shrinks from 3 to 1 and drops by 2. B shrinks from 1 to
  // 0.5 and drops by 0.5, its mirrored x counting by size.
  EXPECT_NEAR(a->transform()->position().y, 1 - 2, 1e-4f);
  EXPECT_NEAR(b->transform()->position().y, 1 - 0.5f, 1e-4f);
  EXPECT_NEAR(b->transform()->localScale().x, -0.5f, 1e-4f);
}

TEST_F(ScalerTest, HandleDragGrowsBySumOfPixelMovesWithinItsLimits) {
  SelectableItem* item = Limited("Prop", {0, 0}, 1, 3);
  item->transform()->SetLocalScale({-1.5f, 1.5f, 1});
  Scaler* handle = Handle(item->gameObject(), 0.01f);
  EXPECT_FLOAT_EQ(handle->minScale, 1);
  EXPECT_FLOAT_EQ(handle->maxScale, 3);

  struct Case {
    Vec2 delta;
    float x;
  };
  // Right 10 and up 5 grows by 0.15; down-right by equal amounts leaves it; far down stops at the limit.
  for (Case c : {Case{{10, 5}, -1.65f}, Case{{8, -8}, -1.65f}, Case{{-200, -200}, -1}, Case{{400, 400}, -3}}) {
    SCOPED_TRACE(c.delta.x);
    // The cases run in order on the same item, each starting from the scale the last one left. (10
    // + 5) * 0.01 adds 0.15 to 1.5, while (-200 - 200) * 0.01 = -4 is cut off at the minimum of 1.
    DragHandle(handle, c.delta);
    EXPECT_NEAR(item->transform()->localScale().x, c.x, 1e-3f);
    EXPECT_NEAR(item->transform()->localScale().y, -c.x, 1e-3f);
  }
  // Releasing clears the recorded pointer position, so a later drag does not measure from the end
  // of this one.
  EXPECT_EQ(handle->lastMousePosition, Vec3());
}

TEST_F(ScalerTest, HandleSetsMassFromItsStartMassAndDefaultsToOneAndTwo) {
  // This object has no SelectableItem and so brings no limits of its own. The handle falls back on
  // 1 and 2.
  auto* g = new GameObject("Bare");
  g->transform()->SetParent(registry->transform());
  auto* body = g->AddComponent<Rigidbody2D>();
  g->AddComponent<BoxCollider2D>();
  // Automatic mass is turned off first so that the value set next is kept.
  body->SetUseAutoMass(false);
  body->SetMass(3);
  Scaler* handle = Handle(g, 0.01f);
  EXPECT_FLOAT_EQ(handle->_defalultObjectMass, 3);
  DragHandle(handle, {30, 20});
  EXPECT_NEAR(g->transform()->localScale().x, 1.5f, 1e-3f);
  // The drag adds (30 + 20) * 0.01 = 0.5, and the mass follows as start mass times scale: 3 * 1.5
  // = 4.5. At the limit it is 3 * 2 = 6, so repeated drags do not compound it.
  EXPECT_NEAR(body->mass(), 4.5f, 1e-3f);
  DragHandle(handle, {300, 300});
  EXPECT_NEAR(g->transform()->localScale().x, 2, 1e-3f);
  EXPECT_NEAR(body->mass(), 6, 1e-3f);
}

TEST_F(ScalerTest, HandleScalesAGroupedVehiclePartAboutItsConnectionPoint) {
  SelectableItem* item = Limited("Part", {1, 0}, 1, 3);
  auto* part = item->gameObject()->AddComponent<VehiclePart>();
  SelectableItem* neighbour = Limited("Neighbour", {3, 0}, 1, 3);
  auto* other = neighbour->gameObject()->AddComponent<VehiclePart>();
  auto* point = new GameObject("Connection");
  point->transform()->SetParent(item->transform(), false);
  point->transform()->SetLocalPosition({0.5f, 0, 0});
  // The part is grouped with its neighbour, and the connection point, half a unit to its right,
  // marks where they meet. That point has to stay still while the part grows.
  part->currentObject = {part, other};
  part->connectedInfo = {ConnectedInfo{point->transform(), neighbour->transform()}};
  Vec3 pointBefore = point->transform()->position();

  Scaler* handle = Handle(item->gameObject(), 0.01f);
  DragHandle(handle, {60, 40});
  EXPECT_NEAR(item->transform()->localScale().x, 2, 1e-3f);
  EXPECT_NEAR(point->transform()->position().x, pointBefore.x, 1e-3f);
  // The point lies at 1 + 0.5 = 1.5. At scale 2 its offset from the part's centre is 1, so the
  // centre moves to 0.5.
  EXPECT_NEAR(item->transform()->position().x, 1.5f - 1, 1e-3f);
  EXPECT_EQ(item->transform()->parent(), registry->transform());
}

TEST_F(ScalerTest, HandleScalesTheSelectionAndFollowsItsCentre) {
  SelectableItem* a = Limited("A", {-2, 0}, 1, 3);
  SelectableItem* b = Limited("B", {2, 2}, 1, 3);
  Multi({a, b});
  Scaler* handle = Handle(nullptr, 0.01f);
  // No single target is given here. The handle takes the container instead and moves to the middle
  // of the items, which is y = (0 + 2) / 2 = 1.
  handle->selectedContainer = multi;
  Frames(1);
  EXPECT_NEAR(handle->transform()->position().y, 1, 1e-4f);
  // Grows to 1.5 (raised by the growth); a further drag past the limit stops at 2 without raising.
  DragHandle(handle, {25, 25});
  EXPECT_NEAR(a->transform()->localScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(a->transform()->position().y, 0.5f, 1e-3f);
  DragHandle(handle, {100, 100});
  // The items would allow 3, but the group stops at 2. B was raised from 2 to 2.5 by the first
  // drag and keeps that height, since the drag past the limit lifts nothing.
  EXPECT_NEAR(b->transform()->localScale().x, 2, 1e-3f);
  EXPECT_NEAR(b->transform()->position().y, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace game::test
