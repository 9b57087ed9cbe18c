// Builds the action bar into the sandbox HUD: the bar at the bottom left (closed at start) with every
// command button, the pose row, the team chooser, the gravity, auto-attack, motor and scale slider
// groups, the dead notice and the close arrow; the team panel; the box-selection layer with its box;
// the world scale handle; and the auto-attack range template.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/ui/canvas.h"

namespace game {

class AutoAttackRange;
class BottomLeftPanel;
class BottomRightPanel;
class LeftPanel;
class Scaler;
class SceneObjectsContainer;
class SelectionBox;
class TeamPanel;
class UnitSelection;
namespace SliderScaler {
class Scaler;
}

struct ActionBarHud {
  BottomLeftPanel* bar = nullptr;
  SliderScaler::Scaler* scaleSlider = nullptr;
  Scaler* scaleHandle = nullptr;
  TeamPanel* teamPanel = nullptr;
  UnitSelection* unitSelection = nullptr;
  SelectionBox* selectionBox = nullptr;
  AutoAttackRange* rangeTemplate = nullptr;
};

// What the bar refers to besides its own widgets; any may be null.
struct ActionBarLinks {
  SceneObjectsContainer* registry = nullptr;
  LeftPanel* catalogue = nullptr;
  BottomRightPanel* quickSlots = nullptr;
};

// Builds the bar into canvas. The registry's bar object (a bare one from BuildSandboxEditing) is taken
// over when there is one, else a new bar is made; the registry and its multi-selection are pointed at it.
// Call once, in the frame the scene is built (the bar binds its buttons when it starts).
ActionBarHud BuildActionBarHud(Canvas* canvas, const ActionBarLinks& links);

}  // namespace game
