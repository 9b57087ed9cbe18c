// The effects row of the top-right panel: one SelectableEffectSpawn button per entry of the table
// HUD/Effects.json (localisation key, icon, tool template), a caption for the selected tool's name and
// the scene's SelectedSceneObject. Entries whose tool template is missing are skipped with a log line.
#pragma once
#include <string>

#include "foundation/game_namespace.h"
#include "platform/ui/rect_transform.h"

namespace game {

class LeftPanel;
class TopRightPanel;

struct EffectsRowHud {
  static constexpr float kCell = 84;
  static constexpr float kSpacing = 8;
  // One row of buttons.
  static constexpr int kColumns = 8;

  // Fills panel's selectableEffectSpawns with buttons in a row under grid; the caption goes to caption.
  static void Build(TopRightPanel* panel, RectTransform* grid, RectTransform* caption, LeftPanel* catalogue,
                    const std::string& table = "HUD/Effects");
};

}  // namespace game
