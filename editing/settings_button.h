// Buttons of the settings menu: leaving the sandbox for the main menu and
// closing a panel (both routed through the advertising facade), and the
// platform buttons of which the Android one is shown.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace game {

class SettingsBUtton : public Behaviour {
 public:
  static constexpr int kMainMenuScene = 1;

  // Click; then, when the scene has a toast, "Loading..." and the main menu
  // once it has slid in. Without a toast nothing happens.
  void ExitToMainMenu();
  // Hides panel through the interstitial request.
  void ClosePanel(GameObject* panel);
};

class PlatformButtonManager : public Behaviour {
 public:
  Ref<Button> buttonAndroid;
  Ref<Button> buttonIOS;

  void Start() override;

  template <class V> void Visit(V& v) {
    v("buttonAndroid", buttonAndroid);
    v("buttonIOS", buttonIOS);
  }
};

}  // namespace game
