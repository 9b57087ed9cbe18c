// VehicleEditing: what the vehicles need of the editing layer: the objects' selection components and
// the selection protocol. The editing layer fills it in; left empty, taps and the activate button
// reach nothing.
#pragma once
#include <functional>
#include <memory>

#include "foundation/game_namespace.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"

namespace game {

class VehiclePart;

struct VehicleEditing {
  // Subscribes (true) or unsubscribes the part's OnActivate to its selection component's activate event.
  std::function<void(VehiclePart*, bool)> bindActivate;
  // The object has a selection component.
  std::function<bool(const GameObject*)> hasItem;
  // The highlight object of the object's selection component, or nullptr.
  std::function<GameObject*(const GameObject*)> highlightOf;
  // The registry has a selected object.
  std::function<bool()> anySelected;
  // Hides the highlight of every object the registry has recorded, ready-made vehicles' included.
  std::function<void()> hideHighlights;
  // Shows the highlights of a ready-made vehicle's attached parts (its selection component's own step).
  std::function<void(GameObject*)> showVehicleHighlights;
  // The selection protocol without touching highlights: the object becomes the actual and selected
  // one and the action bar opens. The top-right panel shows preview, or the vehicle picture.
  std::function<void(GameObject*, std::shared_ptr<Sprite> preview, bool vehiclePicture)> select;

  static VehicleEditing& Get() {
    static VehicleEditing hooks;
    return hooks;
  }
};

}  // namespace game
