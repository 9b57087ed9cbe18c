// A user-interface scene for tests: a root canvas with the 1920×1080 scaler and a raycaster, an event
// system, and pointer input through the input module.
#pragma once
#include <SDL.h>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_screen.h"
#include "tests/support/engine_fixture.h"

class UiTest : public EngineTest {
 protected:
  // A derived fixture that overrides SetUp must call this before it builds a canvas, so that the
  // canvas is laid out with the module installed and the fixed screen size in force.
  void SetUp() override {
    engine::UiModule::Install();
    engine::UiScreen::SetSizeOverride({1920, 1080});
  }
  // The objects go first, while the size override still holds; then the override is dropped so
  // that it doesn't carry over into the next test.
  void TearDown() override {
    EngineTest::TearDown();
    engine::UiScreen::SetSizeOverride({});
  }

  static engine::Canvas* MakeCanvas(float match = 0) {
    auto* g = new engine::GameObject("Canvas");
    g->AddComponent<engine::RectTransform>();
    auto* canvas = g->AddComponent<engine::Canvas>();
    g->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = match;
    g->AddComponent<engine::GraphicRaycaster>();
    (new engine::GameObject("EventSystem"))->AddComponent<engine::EventSystem>();
    // Lays the canvas out now, so a test can read sizes and positions without running a frame.
    engine::Canvas::ForceUpdateCanvases();
    return canvas;
  }
  // A child rectangle anchored at one point (or stretched when min != max).
  static engine::RectTransform* MakeRect(engine::Component* parent, const char* name, engine::Vec2 anchorMin,
                                         engine::Vec2 anchorMax, engine::Vec2 position, engine::Vec2 size) {
    auto* g = new engine::GameObject(name);
    g->transform()->SetParent(parent->transform(), false);
    auto* rt = g->AddComponent<engine::RectTransform>();
    // Size and position are relative to the anchors, so these are set first.
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }
  static engine::Image* MakeImage(engine::Component* parent, const char* name, engine::Vec2 position,
                                  engine::Vec2 size) {
    auto* rt = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return rt->gameObject()->AddComponent<engine::Image>();
  }
  // The screen point of a canvas point given from the screen centre (reference pixels).
  static engine::Vec2 Screen(engine::Vec2 fromCentre) {
    // The scale comes from the width alone: on a screen 960 wide k is 0.5, and a point 100 right
    // of the centre lands at x = 480 + 50 = 530.
    engine::Vec2 s = engine::UiScreen::Size();
    float k = s.x / 1920.f;
    return s / 2 + fromCentre * k;
  }
  // Queues the event and runs one frame to deliver it; the button stays down until Release.
  static void Press(engine::Vec2 screen) {
    engine::Input::PushMouseButton(0, true, screen);
    Frames(1);
  }
  static void MoveTo(engine::Vec2 screen) {
    engine::Input::PushMouseMotion(screen);
    Frames(1);
  }
  static void Release(engine::Vec2 screen) {
    engine::Input::PushMouseButton(0, false, screen);
    Frames(1);
  }
  // Press and release fall in separate frames, so the input module sees the button held in
  // between.
  static void Click(engine::Vec2 screen) {
    Press(screen);
    Release(screen);
  }
};
