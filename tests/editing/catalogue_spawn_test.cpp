/*
 * Drives catalogue buttons and checks which drag state a button enters, when a preview object
 * exists in the scene and what the registry holds after the release. The gesture tests press at a
 * button's centre, move in screen pixels and let go at a world point converted by ScreenOf. Two
 * tests take a shorter way in: one calls the button's drag handlers directly, the other activates
 * a hand-made preview without a button.
 */
#include <gtest/gtest.h>

#include "editing/drag_n_drop_object.h"
#include "editing/drag_n_drop_preview_item.h"
#include "editing/drag_n_drop_scroll_view.h"
#include "editing/selectable_item.h"
#include "platform/core/scene.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/templates.h"
#include "services/google_ads_manager.h"
#include "tests/editing/hud_fixture.h"

namespace game::test {
namespace {

class CatalogueSpawnTest : public HudTest {
 protected:
  static std::vector<DragNDropObject*> Previews() { return FindObjectsOfType<DragNDropObject>(); }
};

TEST_F(CatalogueSpawnTest, SidewaysDragPullsAPreviewAndTheReleaseSpawnsTheActualObject) {
  std::vector<GameObject*> spawned;
  EventToken token = DragNDropObject::OnObjectSpawn.Add([&](GameObject* g) { spawned.push_back(g); });
  // The counter is static and keeps its value between tests, so the check after the release
  // compares with this starting value instead of a fixed number.
  int placements = GoogleAdsManager::ObjectPlacements();
  DragNDropButton* crate = SmallItem(0);
  ASSERT_NE(crate, nullptr);
  Vec2 start = CentreOf(crate);
  Vec2 drop = ScreenOf({3, 1});

  Press(start);
  MoveTo(start + Vec2{Px(12), 0});  // past the drag threshold: the drag begins here
  MoveTo(start + Vec2{Px(40), 0});  // 28 reference pixels sideways: the preview state
  EXPECT_EQ(crate->currentDragState(), crate->previewState());
  EXPECT_TRUE(Previews().empty()) << "no preview while the pointer is over the catalogue";
  MoveTo(drop);
  ASSERT_EQ(Previews().size(), 1u);
  DragNDropObject* preview = Previews().front();
  // The drop point was world (3, 1). The tolerance covers the trip through screen pixels and back,
  // while z is compared as an exact layer depth of 4.
  EXPECT_NEAR(preview->transform()->position().x, 3, 0.05f);
  EXPECT_FLOAT_EQ(preview->transform()->position().z, 4);
  Frames(1);
  auto* look = preview->GetComponentInChildren<SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_FLOAT_EQ(look->color.a, 0.7f);

  // Back over the catalogue the preview goes; out again a fresh one comes.
  Ref<DragNDropObject> first = preview;
  // 60 reference pixels from the button's centre is still over the catalogue. The Ref turns false
  // once its object is destroyed, so this tells a destroyed preview from a hidden one; the raw
  // pointer above must not be used from here on.
  MoveTo(start + Vec2{Px(60), 0});
  Frames(1);
  EXPECT_FALSE(first);
  MoveTo(drop);
  ASSERT_EQ(Previews().size(), 1u);

  Release(drop);
  ASSERT_EQ(spawned.size(), 1u);
  GameObject* item = spawned.front();
  EXPECT_EQ(registry->actualObject.Get(), item);
  EXPECT_EQ(registry->selectedObject(), nullptr) << "spawning does not select";
  EXPECT_EQ(item->transform()->parent(), registry->transform());
  EXPECT_NE(item->GetComponent<SelectableItem>(), nullptr);
  // Comparing five characters leaves room for a suffix after the item's base name.
  EXPECT_EQ(item->name.substr(0, 5), "Crate");
  EXPECT_NEAR(item->transform()->position().x, 3, 0.05f);
  EXPECT_NEAR(item->transform()->position().y, 1, 0.05f);
  EXPECT_TRUE(Previews().empty());
  EXPECT_EQ(crate->currentDragState(), nullptr);
  EXPECT_EQ(GoogleAdsManager::ObjectPlacements(), placements + 1);
  DragNDropObject::OnObjectSpawn.Remove(token);
}

TEST_F(CatalogueSpawnTest, AVerticalMoveScrollsUntilTheDragLeavesTheListSideways) {
  DragNDropButton* crate = SmallItem(0);
  ASSERT_NE(crate, nullptr);
  Vec2 start = CentreOf(crate);
  Press(start);
  MoveTo(start + Vec2{0, -Px(12)});
  // The drag began at the move before, so its travel is (5, -28): past 23 vertically and well
  // short of it sideways, which chooses scrolling.
  MoveTo(start + Vec2{Px(5), -Px(40)});
  EXPECT_EQ(crate->currentDragState(), crate->scrollState());
  EXPECT_EQ(crate->scrollState()->scrollRect.Get(), FindGameObject("ItemsGrid")->GetComponent<ScrollRect>());
  // Travel since the drag began is now (200, -48), far past the sideways limit, yet the state
  // holds: once scrolling, it is leaving the list that matters, not the distance.
  MoveTo(start + Vec2{Px(200), -Px(60)});
  EXPECT_EQ(crate->currentDragState(), crate->scrollState()) << "still over the list";
  EXPECT_TRUE(Previews().empty());
  MoveTo(ScreenOf({3, 1}));
  EXPECT_EQ(crate->currentDragState(), crate->previewState());
  // A second move to the same point: the first one out of the list changes the state, and the
  // preview is counted after this one.
  MoveTo(ScreenOf({3, 1}));
  EXPECT_EQ(Previews().size(), 1u);
  Release(ScreenOf({3, 1}));
  EXPECT_EQ(registry->addedObjects.size(), 1u);
}

// A slow drag, a few pixels a frame and slightly diagonal, still pulls a preview once it has gone far
// enough sideways, and spawns where it is released.
TEST_F(CatalogueSpawnTest, ASlowSlightlyDiagonalDragSpawns) {
  DragNDropButton* crate = SmallItem(0);
  ASSERT_NE(crate, nullptr);
  Vec2 start = CentreOf(crate);
  Press(start);
  // Twenty steps add up to (60, 20). The vertical travel stays under 23 throughout, so the preview
  // is the one state this drag can choose.
  for (int step = 1; step <= 20; ++step) MoveTo(start + Vec2{Px(3), Px(1)} * static_cast<float>(step));
  EXPECT_EQ(crate->currentDragState(), crate->previewState());
  MoveTo(ScreenOf({3, 1}));
  Release(ScreenOf({3, 1}));
  EXPECT_EQ(registry->addedObjects.size(), 1u);
}

// The state a drag event chooses from its travel since the drag began: none until the travel passes
// 23 reference pixels sideways (preview) or up or down (scroll).
TEST_F(CatalogueSpawnTest, TheFirstMoveChoosesScrollPreviewOrNothing) {
  // The limit itself does not count: 23 gives none and 24 gives the preview. When both directions
  // pass, sideways wins even if it is the shorter, as in (30, 40). In (22, -23.5) just the
  // vertical part passes, so it scrolls.
  struct Case {
    Vec2 move;  // reference pixels
    const char* expected;
  } cases[] = {
      {{0, 0}, "none"},      {{23, 0}, "none"},     {{-23, 0}, "none"},       {{20, 0}, "none"}, {{24, 0}, "preview"},
      {{-30, 0}, "preview"}, {{30, 40}, "preview"}, {{10, 5}, "none"},        {{0, -3}, "none"}, {{22.5f, 1}, "none"},
      {{5, 30}, "scroll"},   {{0, -24}, "scroll"},  {{22, -23.5f}, "scroll"},
  };
  for (const Case& c : cases) {
    DragNDropButton* b = SmallItem(1);
    ASSERT_NE(b, nullptr);
    PointerEventData e;
    e.position = {0, 0};
    b->OnBeginDrag(e);
    // The drag began at zero, so the position is the travel itself, scaled from reference to
    // screen pixels.
    e.position = c.move * Px(1);
    b->OnDrag(e);
    const char* got = b->currentDragState() == b->previewState()  ? "preview"
                      : b->currentDragState() == b->scrollState() ? "scroll"
                                                                  : "none";
    EXPECT_STREQ(got, c.expected) << "move " << c.move.x << ", " << c.move.y;
    b->OnEndDrag(e);
    Frames(1);
  }
  // Several cases reached the preview state, yet ending the drag there added no item.
  EXPECT_TRUE(registry->addedObjects.empty());
}

TEST_F(CatalogueSpawnTest, AMissingTemplateLogsAndRemovesThePreview) {
  auto* g = new GameObject("BrokenPreview");
  auto* preview = g->AddComponent<DragNDropObject>();
  preview->prefabPath = "Assets/Resources/Items/NoSuchItem.prefab";
  Frames(1);
  Ref<GameObject> ref = g;
  LogCapture log;
  EXPECT_EQ(preview->Activate(), nullptr);
  // The searched text leaves out the folder prefix and the extension, so it matches whether the
  // log names the full path or a shortened one.
  EXPECT_TRUE(log.Contains("Items/NoSuchItem"));
  // Activate reports the failure by returning null at once; the preview object's removal is
  // checked a frame later.
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(registry->addedObjects.empty());
  EXPECT_EQ(registry->actualObject.Get(), nullptr);
}

TEST_F(CatalogueSpawnTest, AMirroredButtonSpawnsAMirroredItem) {
  DragNDropButton* ball = SmallItem(1);
  ASSERT_NE(ball, nullptr);
  ball->transform()->SetLocalScale({-1, 1, 1});
  Vec2 start = CentreOf(ball);
  Press(start);
  MoveTo(start + Vec2{Px(12), 0});
  MoveTo(start + Vec2{Px(40), 0});
  MoveTo(ScreenOf({-2, 0}));
  Release(ScreenOf({-2, 0}));
  GameObject* item = registry->actualObject.Get();
  ASSERT_NE(item, nullptr);
  // Just the sign is compared, so the item may have a different size from the button.
  EXPECT_LT(item->transform()->localScale().x, 0);
}

}  // namespace
}  // namespace game::test
