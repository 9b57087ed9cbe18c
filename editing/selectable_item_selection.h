// The selection protocol that the select handler of every selectable kind follows for one object:
// reset the action bar, hide the other highlights, show the preview, make the object the registry's
// actual and selected object, show its highlight, open the action bar, dismiss the multi-selection.
#pragma once
#include <functional>
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"

namespace game {

class SelectableItemSelection {
 public:
  // Selects go with its preview picture (may be null). Kinds without highlights pass highlights false.
  // Does nothing without a registry or for a destroyed object.
  static void Select(GameObject* go, std::shared_ptr<Sprite> preview, bool highlights = true);
  // Selects go, a built vehicle chosen whole, with the vehicle picture; leaves highlights to the caller.
  static void SelectWithVehiclePicture(GameObject* go);
  // Hides the highlight of every existing entry of the registry's spawn history.
  static void HideRegisteredHighlights();
  // Hides the highlights of every ready-made vehicle in the registry's spawn history.
  static void HideVehicleHighlights();

 private:
  // The protocol; showPicture raises the top-right panel's picture once the action bar is reset.
  static void Run(GameObject* go, bool highlights, const std::function<void()>& showPicture);
};

}  // namespace game
