// The settings menu and the quick-slot panel built on a canvas over the editing
// sandbox, with the sound service (and so the shared mixer) in the scene.
#pragma once
#include "editing/bottom_right_panel.h"
#include "editing/pause_menu.h"
#include "editing/settings_hud.h"
#include "editing/settings_rows.h"
#include "foundation/audio/sfx_manager.h"
#include "foundation/localization/localization_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "tests/editing/editing_fixture.h"

namespace game::test {

class SettingsTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    RegisterRenderResourceLoaders();
    (new GameObject("SFXManager"))->AddComponent<SFXManager>();
    auto* canvasObject = new GameObject("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvas = canvasObject->AddComponent<Canvas>();
  }
  void TearDown() override {
    Preferences::DeleteKey(LocalizationSystem::LanguageSave);
    LocalizationSystem::SetCurrentLanguage();
    EditingTest::TearDown();
  }
  SettingsHud Build() {
    SettingsHud hud = BuildSettingsHud(canvas);
    menu = hud.pauseMenu;
    Frames(1);
    return hud;
  }
  Slider* SliderOf(const SettingsRow& row) const { return (menu->*row.slider).Get(); }
  float Db(const char* parameter) const {
    float value = 99;
    menu->audioMixer->GetFloat(parameter, value);
    return value;
  }
  // Advances by seconds in 0.02 s frames (unscaled time advances by the same).
  static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

  PauseMenu* menu = nullptr;

 public:
  // For the readers that table-driven cases build.
  SelectableItem* AddProp(const char* name) { return Prop(name, {0, 0}); }
  SceneObjectsContainer* Registry() const { return registry; }
  Canvas* canvas = nullptr;
};

}  // namespace game::test
