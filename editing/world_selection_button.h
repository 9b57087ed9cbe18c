// WorldSelectionButton: a world button of the main menu. Its click stores a fresh world (no save slot,
// the map, the map size chosen in the size panel), shows "Loading..." and opens the sandbox (scene 2).
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace game {

class NotificationPopUp;
class SizePanel;

class WorldSelectionButton : public Behaviour {
 public:
  static constexpr int kSandboxScene = 2;

  // The map index.
  int world = 0;
  Ref<NotificationPopUp> notification;
  Ref<SizePanel> sizePanel;

  // Stores "selectedSaveGame" = -1, "SelectedMap" = world and "MapSize" + world, then OnClick.
  void LoadWorld();
  // Shows "Loading..." after the interstitial request and opens the sandbox once it has slid in;
  // without a toast the sandbox opens at once.
  void OnClick();

  // Binds LoadWorld to the Button on this object.
  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("world", world);
    v("notification", notification);
    v("sizePanel", sizePanel);
  }

 private:
  void OpenSandbox() const;
  EventToken clickToken_ = 0;
};

}  // namespace game
