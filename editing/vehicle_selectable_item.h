// VehicleSelectableItem: the selection component of a ready-made vehicle. Flips at once (no tween) at
// most once per second of wall-clock time, and drives the highlight objects of its vehicle's parts.
#pragma once
#include "editing/selectable_item.h"

namespace game {

class Vehicle;

class VehicleSelectableItem : public SelectableItem {
 public:
  // Least wall-clock seconds between two flips.
  static constexpr double kFlipInterval = 1;

  // The vehicle whose highlight it drives.
  Ref<game::Vehicle> vehicle;

  // Raises OnStartFlip, negates the local x scale, raises OnFlip; refused within kFlipInterval of the
  // last flip.
  void Flip() override;
  // Hides every present highlight object of the vehicle's parts list.
  void OnDeselect();
  // Shows the highlights of the parts still attached (hides those broken off); of the other entries
  // only the first is shown.
  void OnSelect();

  template <class V> void Visit(V& v) {
    SelectableItem::Visit(v);
    v("vehicle", vehicle);
  }

 private:
  double lastFlip = -kFlipInterval;
};

}  // namespace game
