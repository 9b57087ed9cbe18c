// A small test skeleton: a character root with a chain of box segments joined by hinges, each with its
// BalanceHip and HipCollider (flesh sprite, bone sprite, two flames), and a health bar. No gravity, so
// the chain stays where it is built; the scene registry and a fresh save folder come with it.
#pragma once
#include <string>
#include <vector>

#include "characters/balance_hip.h"
#include "characters/health_bar.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "editing/scene_objects_container.h"
#include "foundation/settings/settings_keys.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace game::test {

struct TestCharacter {
  Player* player = nullptr;
  std::vector<BalanceHip*> hips;
  std::vector<HipCollider*> surfaces;
  HealthBar* bar = nullptr;
  GameObject* root() const { return player->gameObject(); }
};

class CharacterTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    registry = (new GameObject("SceneObjectsContainer"))->AddComponent<SceneObjectsContainer>();
  }

  static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }

  // A vertical chain of segments under a root; segment `important` is the one whose loss kills.
  TestCharacter MakeCharacter(Vec2 at, int segments = 4, int important = 1) {
    TestCharacter t;
    auto* root = new GameObject("Character");
    root->tag = "Character";
    root->transform()->SetParent(registry->transform());
    root->transform()->SetPosition(at);
    t.player = root->AddComponent<Player>();
    Rigidbody2D* previous = nullptr;
    for (int i = 0; i < segments; ++i) {
      auto* g = new GameObject("Segment" + std::to_string(i));
      g->tag = "Hip";
      g->transform()->SetParent(root->transform());
      g->transform()->SetPosition(Vec2{at.x, at.y - i});
      g->transform()->SetRotation(-90);
      g->AddComponent<SpriteRenderer>();
      auto* body = g->AddComponent<Rigidbody2D>();
      body->SetGravityScale(0);
      g->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
      if (previous) {
        auto* hinge = g->AddComponent<HingeJoint2D>();
        hinge->SetConnectedBody(previous);
        hinge->SetAnchor({0.5f, 0});
      }
      auto* bone = new GameObject("Bone");
      bone->transform()->SetParent(g->transform(), false);
      bone->AddComponent<SpriteRenderer>();
      auto* flames = new GameObject("Flames");
      flames->transform()->SetParent(g->transform(), false);
      for (int f = 0; f < 2; ++f) {
        auto* flame = new GameObject("Flame");
        flame->transform()->SetParent(flames->transform(), false);
        flame->SetActive(false);
      }
      auto* hip = g->AddComponent<BalanceHip>();
      auto* surface = g->AddComponent<HipCollider>();
      hip->hipCollider = surface;
      hip->isImportantHip = i == important;
      surface->player = t.player;
      surface->balanceHip = hip;
      surface->boneSprite = bone;
      surface->flameContainer = flames;
      t.hips.push_back(hip);
      t.surfaces.push_back(surface);
      t.player->hips.emplace_back(hip);
      previous = body;
    }
    for (int i = 0; i < segments; ++i) {
      if (i > 0) t.surfaces[i]->nextHipsTourn.emplace_back(t.surfaces[i - 1]);
      if (i + 1 < segments) t.surfaces[i]->nextHipsTourn.emplace_back(t.surfaces[i + 1]);
    }
    auto* barObject = new GameObject("HealthBar");
    barObject->transform()->SetParent(t.hips[0]->transform(), false);
    auto* fill = new GameObject("Fill");
    fill->transform()->SetParent(barObject->transform(), false);
    fill->AddComponent<SpriteRenderer>();
    t.bar = barObject->AddComponent<HealthBar>();
    return t;
  }

  // Built, started and past the surfaces' 0.8 s material wait.
  TestCharacter ReadyCharacter(Vec2 at = {0, 5}, int segments = 4, int important = 1) {
    TestCharacter t = MakeCharacter(at, segments, important);
    Seconds(1);
    return t;
  }

  static void SetSetting(const engine::SaveKey<float>& key, float value) { SaveStore::Save(key, value); }

  SceneObjectsContainer* registry = nullptr;
};

}  // namespace game::test
