// Builds the sandbox HUD: the canvas with the catalogue on the left, the top-left panel (pause, slow
// motion, undo, redo, delete, clear all with its question, coins), the top-right preview and effects
// panel, the item name banner, the aiming distance read-out of the camera's drag controller, the
// user-interface manager and (when the scene has none) the event system. The undo, redo and delete
// buttons call the scene registry built before the HUD.
#pragma once
#include <string>

#include "foundation/game_namespace.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace game {

class LeftPanel;
class TopLeftPanel;
class TopRightPanel;
class ConfirmPanel;
class UIManager;

struct SandboxHud {
  Canvas* canvas = nullptr;
  LeftPanel* leftPanel = nullptr;
  TopLeftPanel* topLeftPanel = nullptr;
  TopRightPanel* topRightPanel = nullptr;
  ConfirmPanel* clearPanel = nullptr;
  // The top-left buttons of the scene registry's Undo, Redo and DeleteActualObject.
  Button* undoButton = nullptr;
  Button* redoButton = nullptr;
  Button* deleteButton = nullptr;
  UIManager* uiManager = nullptr;
};

// Builds the HUD in the active scene from the catalogue table (resource path, "UI/Catalogue" by
// default). A missing or malformed table gives an empty catalogue and a log line.
SandboxHud BuildSandboxHud(const std::string& catalogue = "UI/Catalogue");

// Puts the canvas's modal panels (the clear-all question, the settings menu) above every other HUD
// element, and the toasts above them. Call once the whole HUD is built.
void RaiseModalPanels(Canvas* canvas);

}  // namespace game
