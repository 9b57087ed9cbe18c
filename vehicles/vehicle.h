// Vehicle: a ready-made vehicle. The base answers and does nothing; cars and motorcycles override.
#pragma once
#include <functional>
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/routine.h"

namespace game {

class Player;

class Vehicle : public Behaviour {
 public:
  // Its engine runs.
  bool isActive() const { return isActive_; }
  void SetIsActive(bool value) { isActive_ = value; }

  virtual bool CanSit() { return true; }
  virtual void SitPlayer(Player* player) {}
  virtual void DropPlayer(Player* player) {}
  virtual void DropAllPlayers() {}
  virtual bool IsDriveable() { return true; }
  virtual void IncreaseProperties(float factor) {}
  // A seated character took an item.
  virtual void OnPlayerPickedWeapon(Player* player) {}

  // The vehicle's highlight objects (set on the template).
  std::vector<Ref<GameObject>> parts;
  // A first tap was made and its window is open.
  bool clickedOnce = false;

  // The double tap on the vehicle or on one of its parts: selects the vehicle with its highlights.
  void OnSelect();
  void OnMouseDown() override;

  // The hidden wreck shown when an explosion destroys the vehicle.
  Ref<GameObject> wreck;

  // Wrecked by a strong explosion: the wreck is shown at the scene root, its pieces thrown apart with
  // 15 × force, and removed 7 s later; the vehicle itself goes at once.
  void OnDestroyByExplosion(float force);

  template <class V> void Visit(V& v) {
    v("parts", parts);
    v("wreck", wreck);
  }

 protected:
  bool isActive_ = false;

 private:
  friend class PartVehicle;
  // Clears clickedOnce after the double-tap window of game time: paused, it stays open.
  static Routine ClickTimer(bool& clickedOnce);
  // The tap gate of a ready-made vehicle or of its loose part: true on the second tap.
  static bool SecondTap(Behaviour* owner, bool& clickedOnce);
  // The protocol: hides the old highlights, shows the vehicle's, selects go with its first sprite.
  static void SelectReadyMade(GameObject* go, const std::function<void()>& showHighlights);
};

}  // namespace game
