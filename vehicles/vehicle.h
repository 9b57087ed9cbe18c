// Vehicle: a ready-made vehicle. The base answers and does nothing; cars and motorcycles override.
#pragma once
#include <vector>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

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
  // The hidden wreck shown when an explosion destroys the vehicle.
  Ref<GameObject> wreck;

  // Wrecked by a strong explosion: the wreck is shown at the scene root, its pieces thrown apart with
  // 15 × force, and removed 7 s later; the vehicle itself goes at once.
  void OnDestroyByExplosion(float force);

  template <class V>
  void Visit(V& v) {
    v("parts", parts);
    v("wreck", wreck);
  }

 protected:
  bool isActive_ = false;
};

}  // namespace game
