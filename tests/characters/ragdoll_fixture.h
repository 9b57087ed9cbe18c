// Characters spawned from the real templates onto a static ground whose top is at y = 0, in a fresh
// save folder with the scene registry, stepped in fixed frames of 0.02 s.
#pragma once
#include <cmath>
#include <string>

#include "characters/balance_hip.h"
#include "characters/player.h"
#include "editing/scene_objects_container.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/serial/templates.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace game::test {

class RagdollTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    registry = (new GameObject("SceneObjectsContainer"))->AddComponent<SceneObjectsContainer>();
    auto* ground = new GameObject("Ground");
    ground->transform()->SetPosition({0, -0.5f});
    ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
  }

  static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

  // A character from its template whose feet stand on the ground at x.
  Player* Spawn(float x = 0, const std::string& look = "Items/Characters/Character") {
    GameObject* prefab = Templates::Load(look);
    if (!prefab) return nullptr;
    GameObject* g = Instantiate(prefab, Vec3{x, kRootHeight, 0}, 0, registry->transform());
    return g ? g->GetComponent<Player>() : nullptr;
  }

  static float HeadHeight(const Player* p) { return p->head->transform()->position().y; }
  // Largest distance of a segment's rotation from its upright target, in degrees.
  static float WorstTilt(const Player* p) {
    float worst = 0;
    for (const Ref<BalanceHip>& hip : p->hips) {
      if (!hip || !hip->rb) continue;
      float target = 270 - hip->restingAngleTemp - (hip->isReverse ? 180 : 0);
      worst = std::max(worst, std::abs(Mathf::DeltaAngle(hip->rb->rotation(), target)));
    }
    return worst;
  }
  static bool AllEnabled(const Player* p) {
    for (const Ref<BalanceHip>& hip : p->hips)
      if (hip && !hip->enabled()) return false;
    return true;
  }

  // Height of the template root above the soles.
  static constexpr float kRootHeight = 0.95f;
  // Head centre height of a standing character.
  static constexpr float kStandingHead = kRootHeight + 0.915f;
  SceneObjectsContainer* registry = nullptr;
};

}  // namespace game::test
