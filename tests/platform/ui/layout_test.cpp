/*
 * Checks where the grid, vertical and horizontal groups put their children, and that the layout
 * catches up after later changes. Tests build a parent with a group, add children in order, run
 * the layout either at once through LayoutRebuilder or by advancing a frame, and then measure
 * corners. Expected positions run right and down from a parent's upper-left corner. The last test
 * works through a table of changes and rebuilds the whole scene for every row, so no row depends
 * on the one before.
 */
#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_rebuilder.h"
#include "tests/platform/ui/ui_fixture.h"
#include "tests/support/case_name.h"

using namespace engine;

namespace {

class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  // Upper-left corner of a child relative to the upper-left corner of its parent, y down.
  static Vec2 TopLeftIn(RectTransform* child, RectTransform* parent) {
    // Corners run from the lower left through the upper left to the upper right, so index 1 is the
    // upper left. World y points up, hence parent minus child for y. The result is in canvas units
    // as long as the canvas scale is 1, as it is at the 1920 × 1080 used here.
    Vec2 c[4], p[4];
    child->GetWorldCorners(c);
    parent->GetWorldCorners(p);
    return {c[1].x - p[1].x, p[1].y - c[1].y};
  }
  std::vector<RectTransform*> AddChildren(RectTransform* parent, int n, Vec2 size = {30, 30}) {
    std::vector<RectTransform*> out;
    // Children are made in index order, so items[i] is also the i-th in layout order when the
    // parent starts out empty.
    for (int i = 0; i < n; ++i) out.push_back(MakeRect(parent, "item", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size));
    return out;
  }
  Canvas* canvas = nullptr;
};

struct GridCase {
  const char* name;
  GridCorner corner;
  GridConstraint constraint;
  // Used with FixedColumnCount; the flexible cases leave it at 0 and let the width decide.
  int count;
  // Expected top-left of child 4 (the fifth).
  Vec2 fifth;
  float height;  // fitted height
};

class GridLayoutCases : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutCases, PlacesChildrenInCells) {
  const GridCase& c = GetParam();
  // The height of 10 is a placeholder that the fitter replaces; the width of 330 stays and decides
  // the flexible column count.
  RectTransform* grid = MakeRect(canvas, "grid", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {330, 10});
  auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  g->padding = {5, 5, 5, 5};
  g->startCorner = c.corner;
  g->constraint = c.constraint;
  g->constraintCount = c.count;
  grid->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  auto items = AddChildren(grid, 5);
  // Runs the layout now, so the checks need no frame.
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);

  // Five cells in three columns make two rows: 5 + 50 + 10 + 50 + 5 = 120. Two columns make three
  // rows, which gives 180.
  EXPECT_NEAR(grid->size().y, c.height, 0.01f);
  // With three columns the fifth cell is the second of the second row: x = 5 + 110 = 115, y = 5 +
  // 60 = 65. Starting from the upper right it is again the middle column. With two columns it
  // opens the third row, at y = 125 from the top, or at y = 5 when rows fill from the bottom.
  Vec2 fifth = TopLeftIn(items[4], grid);
  EXPECT_NEAR(fifth.x, c.fifth.x, 0.01f);
  EXPECT_NEAR(fifth.y, c.fifth.y, 0.01f);
  EXPECT_NEAR(items[4]->size().x, 100, 0.01f);
}

// Width 330 minus padding fits three 100-wide cells with 10 spacing (with two fixed columns: two).
INSTANTIATE_TEST_SUITE_P(
    Cases, GridLayoutCases,
    ::testing::Values(
        GridCase{"UpperLeftFlexible", GridCorner::UpperLeft, GridConstraint::Flexible, 0, {115, 65}, 120},
        GridCase{"UpperRightFlexible", GridCorner::UpperRight, GridConstraint::Flexible, 0, {115, 65}, 120},
        GridCase{"UpperLeftTwoColumns", GridCorner::UpperLeft, GridConstraint::FixedColumnCount, 2, {5, 125}, 180},
        GridCase{"LowerLeftTwoColumns", GridCorner::LowerLeft, GridConstraint::FixedColumnCount, 2, {5, 5}, 180}),
    CaseName());

TEST_F(LayoutTest, VerticalGroupStacksWithSpacingAndAlignment) {
  RectTransform* column = MakeRect(canvas, "column", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 300});
  auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  v->padding = {0, 0, 20, 0};
  v->childAlignment = TextAnchor::UpperCenter;
  auto items = AddChildren(column, 3, {50, 40});
  // The ignored child sits between the two that are measured, so counting it by mistake would push
  // the third one down by 50.
  items[1]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  Vec2 first = TopLeftIn(items[0], column), third = TopLeftIn(items[2], column);
  // Centred: (200 - 50) / 2 = 75. The 20 below is the top padding.
  EXPECT_NEAR(first.x, 75, 0.01f);
  EXPECT_NEAR(first.y, 20, 0.01f);
  EXPECT_NEAR(third.y, 20 + 40 + 10, 0.01f);  // the ignored child takes no place

  // Controlling and expanding widths stretches the children over the row.
  RectTransform* row = MakeRect(canvas, "row", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 50});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->childControlWidth = h->childForceExpandWidth = true;
  auto cells = AddChildren(row, 3, {10, 10});
  for (auto* cell : cells) cell->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 40;
  Frames(1);  // the frame's layout pass runs the groups too
  // Three preferred widths of 40 leave 180 of the 300 free; shared equally that adds 60, so a cell
  // is 100 wide and the third starts at 200.
  EXPECT_NEAR(cells[1]->size().x, 100, 0.01f);
  EXPECT_NEAR(TopLeftIn(cells[2], row).x, 200, 0.01f);
}

// The layout runs every frame but visits only what may move: each change that should move something
// does, after one frame.
TEST_F(LayoutTest, EveryChangeThatShouldMoveSomethingDoes) {
  struct Scene {
    RectTransform* panel;  // 400 × 300 in the canvas centre, a vertical group with two 50 × 40 items
    VerticalLayoutGroup* group;
    std::vector<RectTransform*> items;
    RectTransform* corner;  // anchored to the panel's top-right corner, 20 × 20
  };
  // One row of the table: apply changes a settled scene, probe picks the rectangle to measure
  // after the next frame. Both are plain function pointers, so their lambdas can't capture
  // anything and must take what they change from the Scene.
  struct Change {
    const char* name;
    void (*apply)(Scene&);
    RectTransform* (*probe)(Scene&);
    Vec2 topLeftInPanel;
    bool inCanvas = false;  // measured from the canvas's upper-left corner instead
  };
  const Change changes[] = {
      {"nothing: the second item under the first", [](Scene&) {}, [](Scene& s) { return s.items[1]; }, {0, 40}},
      {"the panel grows: its corner child follows",
       [](Scene& s) {
         // The corner child is 20 wide and touches the right edge, so its left side moves from 380
         // to 480.
         s.panel->SetSizeDelta({500, 300});
       },
       [](Scene& s) { return s.corner; },
       {480, 0}},
      {"the group's padding (a plain field)",
       [](Scene& s) { s.group->padding.top = 10; },
       [](Scene& s) { return s.items[0]; },
       {0, 10}},
      {"the group's spacing (a plain field)",
       [](Scene& s) { s.group->spacing = 5; },
       [](Scene& s) { return s.items[1]; },
       {0, 45}},
      {"the first item hidden",
       [](Scene& s) { s.items[0]->gameObject()->SetActive(false); },
       [](Scene& s) { return s.items[1]; },
       {0, 0}},
      {"the first item taller",
       [](Scene& s) {
         s.items[0]->SetSizeDelta({50, 70});
       },
       [](Scene& s) { return s.items[1]; },
       {0, 70}},
      {"the items' order",
       [](Scene& s) { s.items[1]->transform()->SetSiblingIndex(0); },
       [](Scene& s) { return s.items[0]; },
       {0, 40}},
      {"a new item first",
       [](Scene& s) {
         RectTransform* extra = MakeRect(s.panel, "extra", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 25});
         extra->transform()->SetSiblingIndex(0);
       },
       [](Scene& s) { return s.items[0]; },
       {0, 25}},
      {"the panel moved by its Transform (a tween)",
       [](Scene& s) {
         // Local zero puts the child's centre on the panel's centre: 200 - 10 = 190 and 150 - 10 =
         // 140. The next layout pass must keep this and not pull the child back to its anchor.
         s.corner->transform()->SetLocalPosition({0, 0, 0});
       },
       [](Scene& s) { return s.corner; },
       {190, 140}},
      {"the same anchored position set again after the tween",
       [](Scene& s) {
         s.corner->transform()->SetLocalPosition({0, 0, 0});
         // This is the value the child had before the tween. Setting it must still move the child
         // back to the corner, so it can't be skipped as unchanged.
         s.corner->SetAnchoredPosition({-10, -10});
       },
       [](Scene& s) { return s.corner; },
       {380, 0}},
      {"the first item destroyed",
       [](Scene& s) { DestroyImmediate(s.items[0]->gameObject()); },
       [](Scene& s) { return s.items[1]; },
       {0, 0}},
      {"a content size fitter added to the panel",
       [](Scene& s) { s.panel->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize; },
       [](Scene& s) { return s.panel; },
       {760, 500},
       true},
      {"the screen taller under a panel kept off the bottom edge",
       [](Scene& s) {
         s.panel->SetAnchors({0.5f, 0}, {0.5f, 0});
         s.panel->SetAnchoredPosition({0, 200});
         // Settles the new anchors first, which leaves the screen size as the one change the
         // measured frame has to notice.
         Frames(1);
         // The panel's top is 200 + 150 = 350 above the bottom edge, so it ends up 1440 - 350 =
         // 1090 below the top.
         UiScreen::SetSizeOverride({1920, 1440});
       },
       [](Scene& s) { return s.panel; },
       {760, 1090},
       true},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Scene s;
    s.panel = MakeRect(canvas, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 300});
    s.group = s.panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    // With control and expansion off the items keep their 50 × 40 size, which the expected
    // positions rely on.
    s.group->childControlWidth = s.group->childControlHeight = false;
    s.group->childForceExpandWidth = s.group->childForceExpandHeight = false;
    s.items = AddChildren(s.panel, 2, {50, 40});
    s.corner = MakeRect(s.panel, "corner", {1, 1}, {1, 1}, {-10, -10}, {20, 20});
    // Otherwise the group would stack the corner as a third item, and the fitter row would count
    // its height: 100 instead of the 80 that puts the panel's top at 540 - 40 = 500.
    s.corner->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    // Lets the layout settle before the change. Without this frame the first full pass would hide
    // a change that goes unnoticed.
    Frames(1);
    c.apply(s);
    Frames(1);
    // The probe runs after the change, so it must not return an object the change destroyed; that
    // row measures the second item.
    Vec2 at = TopLeftIn(c.probe(s), c.inCanvas ? canvas->GetComponent<RectTransform>() : s.panel);
    EXPECT_NEAR(at.x, c.topLeftInPanel.x, 0.01f);
    EXPECT_NEAR(at.y, c.topLeftInPanel.y, 0.01f);
    // Ends the scene, so the canvas and the Scene's pointers must not be used afterwards. The
    // screen size is set again because the last row changes it, and a new canvas is made for the
    // next row.
    Engine::Reset();
    UiScreen::SetSizeOverride({1920, 1080});
    canvas = MakeCanvas();
  }
}

}  // namespace
