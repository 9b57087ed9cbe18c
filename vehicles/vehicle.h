// Vehicle: a ready-made vehicle. The base answers and does nothing; cars and motorcycles override.
#pragma once
#include "foundation/game_namespace.h"
#include "platform/core/component.h"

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

 protected:
  bool isActive_ = false;
};

}  // namespace game
