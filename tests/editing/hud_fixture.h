// The sandbox HUD built from the real catalogue table and templates on top of the editing sandbox,
// with a tutorial in the scene (the spawn event is raised only when there is one).
#pragma once
#include "editing/drag_n_drop_button.h"
#include "editing/left_panel.h"
#include "editing/sandbox_hud.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "services/interactive_tutorial.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {

class HudTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    RegisterRenderResourceLoaders();
    tutorial = (new GameObject("Tutorial"))->AddComponent<InteractiveTutorial>();
    hud = BuildSandboxHud();
    Frames(2);
  }
  // The screen centre of a user-interface rectangle.
  static Vec2 CentreOf(const Component* c) {
    Vec2 corners[4];
    c->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(corners);
    return (corners[0] + corners[2]) / 2;
  }
  // Reference pixels (1920×1080) in screen pixels.
  static float Px(float reference) { return CanvasScaler::ReferencePixelsToScreen(reference); }
  // The catalogue copy of the item button at index i of the small grid.
  DragNDropButton* SmallItem(int i) const {
    Transform* t = hud.leftPanel->SmallGridItems()->transform()->GetChild(i);
    return t ? t->gameObject()->GetComponent<DragNDropButton>() : nullptr;
  }

  InteractiveTutorial* tutorial = nullptr;
  SandboxHud hud;
};

}  // namespace game::test
