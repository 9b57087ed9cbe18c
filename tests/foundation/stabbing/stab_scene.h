// A scene registry with a ground, for stabbing and cutting tests; items are spawned under the registry.
#pragma once
#include <string>

#include "editing/scene_objects_container.h"
#include "foundation/stabbing/physical_item.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/box_collider2d.h"
#include "platform/serial/templates.h"
#include "tests/support/engine_fixture.h"

namespace game::test {

class StabSceneTest : public EngineTest {
 protected:
  void SetUp() override { registry = (new GameObject("SceneObjectsContainer"))->AddComponent<SceneObjectsContainer>(); }
  // A copy of an item template under the registry at a position.
  PhysicalItem* Spawn(const std::string& path, Vec2 position, float rotation = 0) {
    GameObject* copy = Instantiate(Templates::Load(path), Vec3(position), rotation, registry->transform());
    return copy ? copy->GetComponent<PhysicalItem>() : nullptr;
  }
  SceneObjectsContainer* registry = nullptr;
};

}  // namespace game::test
