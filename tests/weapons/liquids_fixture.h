// A small sandbox for liquid tests: the editing test world (camera at the origin, event system, scene
// registry with its hooks, a save store in a fresh folder), a static ground box tagged "Ground" whose top
// lies at y = -1, and the liquid pool with the game's own drop templates, filled. Ruberoid stops pouring
// on a spot once a drop covers the finger, so tests that want many drops sweep the finger.
#pragma once
#include <string>

#include "platform/core/random.h"
#include "platform/serial/templates.h"
#include "tests/editing/editing_fixture.h"
#include "weapons/drop_spawner.h"
#include "weapons/water_pool.h"

namespace game::test {

class LiquidsTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    Random::InitState(18);  // drops land at random offsets: the same ones in every run
    ground = new GameObject("ground");
    ground->tag = "Ground";
    ground->transform()->SetPosition({0, -1.5f});
    ground->AddComponent<BoxCollider2D>()->SetSize({40, 1});
    pool = (new GameObject("WaterPool"))->AddComponent<WaterPool>();
    pool->prefab = Templates::Load("Effects/Liquids/WaterDrop");
    pool->lavaPrefab = Templates::Load("Effects/Liquids/LavaDrop");
    pool->impactPrefab = Templates::Load("Effects/Liquids/Impact");
    pool->ruberoidPrefab = Templates::Load("Effects/Liquids/RuberoidDrop");
    Frames(1);
  }

  // A pourer made from the game's tool template ("WaterDropSpawner", ...), past its first frame.
  static DropSpawner* Pourer(const std::string& name) {
    GameObject* tool = Instantiate(Templates::Load("Effects/Tools/" + name), Vec3{0, 0, 4}, 0);
    Frames(1);
    return tool ? tool->GetComponent<DropSpawner>() : nullptr;
  }
  void PressAt(Vec2 world) const { Input::PushMouseButton(0, true, ScreenOf(world)); }
  void MoveAt(Vec2 world) const { Input::PushMouseMotion(ScreenOf(world)); }
  static int Active(const std::vector<Ref<GameObject>>& drops) {
    int n = 0;
    for (const Ref<GameObject>& d : drops) n += d && d->activeSelf();
    return n;
  }

 public:
  GameObject* ground = nullptr;
  WaterPool* pool = nullptr;
};

}  // namespace game::test
