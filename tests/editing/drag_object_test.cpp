/*
 * Checks that DragObject moves a segment tagged "Hip" with the pointer, leaves it in place after
 * the release and ignores a segment with another tag. Both segments are tried in turn by one
 * dragger, with frames between the pointer events so that it can notice each of them.
 */
#include "editing/drag_object.h"

#include "platform/physics/box_collider2d.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {
namespace {

using DragObjectTest = EditingTest;

GameObject* Segment(const char* tag, Vec2 at) {
  auto* g = new GameObject("segment");
  g->tag = tag;
  g->transform()->SetPosition(at);
  g->AddComponent<BoxCollider2D>();  // static: moved by the dragger only
  return g;
}

TEST_F(DragObjectTest, DragsHipSegmentsKeepingThePressOffsetAndIgnoresOthers) {
  (new GameObject("dragger"))->AddComponent<DragObject>();
  GameObject* hip = Segment("Hip", {0, 0});
  GameObject* crate = Segment("Untagged", {4, 0});

  Press(ScreenOf({0.3f, 0.2f}));
  Frames(1);
  MoveTo(ScreenOf({2.3f, 1.2f}));
  Frames(2);
  // The pointer went from (0.3, 0.2) to (2.3, 1.2), a travel of (2, 1). A segment that jumped to
  // the pointer would end at 2.3 instead of 2.
  EXPECT_NEAR(hip->transform()->position().x, 2, 0.05f);
  EXPECT_NEAR(hip->transform()->position().y, 1, 0.05f);
  Release(ScreenOf({2.3f, 1.2f}));
  Frames(2);
  MoveTo(ScreenOf({-3, -3}));
  Frames(2);
  EXPECT_NEAR(hip->transform()->position().x, 2, 0.05f) << "released: it stays";

  Press(ScreenOf({4, 0}));
  Frames(1);
  MoveTo(ScreenOf({6, 0}));
  Frames(2);
  Release(ScreenOf({6, 0}));
  Frames(1);
  EXPECT_NEAR(crate->transform()->position().x, 4, 1e-4f) << "only \"Hip\" segments are dragged";
}

}  // namespace
}  // namespace game::test
