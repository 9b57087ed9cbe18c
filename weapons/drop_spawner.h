// DropSpawner: the water, lava and ruberoid pourer of the effects panel. While the finger that created it
// is held on the world (not over the user interface), it pours drops from the liquid pool at the finger,
// one drop of each of its kinds every 0.04 s of game time, whatever the frame rate. Ruberoid sets where
// it lands: on the ground (listed and saved with the slot) or on a block (moving and vanishing with it),
// never on characters, weapons, vehicles, other drops or triggers; over diggable ground it also reveals
// the grid mask around the finger. A second finger ends the spawner and lets the camera move again.
//
// Owed pouring time is capped and cleared when the press ends, so a long press that places nothing (over
// a character, say) never makes a later frame pour thousands of drops.
#pragma once
#include <vector>

#include "platform/render/camera.h"
#include "weapons/weapon.h"

namespace game {

class WaterPool;

class DropSpawner : public Weapon {
 public:
  // Game seconds per drop of each kind.
  static constexpr float kDropInterval = 0.04f;
  // The most pouring time a frame may owe (a few drops of each kind).
  static constexpr float kMaxOwedSeconds = 0.2f;
  // Drops land within this radius of the finger.
  static constexpr float kSpread = 0.2f;
  // Depth of poured lava and ruberoid; water stays at 0.
  static constexpr float kPouredDepth = 8;
  // Colliders on this layer (solid ones) keep ruberoid off the whole spot.
  static constexpr int kRuberoidBlockingLayer = 17;
  // The radius the ruberoid passes to the grid mask it pours over.
  static constexpr float kMaskDrawRadius = 15;

  bool isWater = true;
  bool isRuberoid = false;
  bool isLava = false;
  // Pouring time owed (negative) or ahead (positive), seconds.
  float cooldown = 0;
  Ref<Camera> mainCamera;

  // Puts the drop at the pointer's world point plus a random offset within kSpread, unturned, at depth.
  static void PlaceAtPointer(GameObject* drop, const Camera* camera, float depth);
  // The cooldown after a frame of dt seconds while pouring, never owing more than kMaxOwedSeconds.
  static float OweFrame(float cooldown, float dt);

  // Takes the main camera (in place of the weapon's own setup).
  void Start() override;
  // The spawner's step (in place of the entity's own).
  void Update() override { Run(); }
  void Run();

  template <class V> void Visit(V& v) {
    Weapon::Visit(v);
    v("isWater", isWater);
    v("isRuberoid", isRuberoid);
    v("isLava", isLava);
    v("cooldown", cooldown);
  }

 private:
  // One drop of a kind; false ends the frame's pouring. A water or lava drop from the pool goes to the
  // pointer at its depth.
  bool PourPooled(GameObject* drop, float depth);
  bool PourRuberoid(WaterPool* pool);
  bool reportedNoKind_ = false;
  std::vector<Collider2D*> hits_;
};

}  // namespace game
