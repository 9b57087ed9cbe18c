// Small fixture parts for the vehicle tests: a body, a box (or circle) collider, a selection component
// and connection points laid out part -> holder -> point, all in a real physics world.
#pragma once
#include <memory>
#include <vector>

#include "editing/selectable_item.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "tests/support/engine_fixture.h"
#include "vehicles/build_mode.h"
#include "vehicles/vehicle_part.h"
#include "vehicles/vehicle_part_control.h"

namespace game::test {

class VehiclePartFixture : public EngineTest {
 protected:
  // A fresh world between the cases of a table: every part gone, the registry and the clock reset.
  static void FreshWorld() { engine::Engine::Reset(); }

  // A dormant stand-in template; it belongs to no scene the reset clears, so the test destroys it.
  GameObject* Dormant(const char* name) { return dormant_.emplace_back(GameObject::CreateDormant(name)); }
  void TearDown() override {
    for (GameObject* g : dormant_) engine::Engine::DestroyImmediate(g);
    EngineTest::TearDown();
  }

  struct PartLayout {
    const char* name = "Part";
    Vec2 at;
    // Local positions of the points; each point under a holder of its own unless shareHolder.
    std::vector<Vec2> points = {{0.5f, 0}, {-0.5f, 0}};
    bool wheel = false;
    bool selectable = true;
    bool control = false;
    bool shareHolder = false;
  };

  static VehiclePart* MakePart(const PartLayout& layout) {
    auto* g = new GameObject(layout.name);
    g->transform()->SetPosition({layout.at.x, layout.at.y, 0});
    g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    if (layout.wheel) g->AddComponent<CircleCollider2D>();
    else g->AddComponent<BoxCollider2D>()->SetSize({1, 0.5f});
    if (layout.selectable) g->AddComponent<SelectableItem>();
    Transform* holder = nullptr;
    int i = 0;
    std::vector<Ref<Transform>> points;
    for (Vec2 local : layout.points) {
      if (!holder || !layout.shareHolder) {
        holder = (new GameObject("Holder"))->transform();
        holder->SetParent(g->transform(), false);
      }
      auto* point = new GameObject("Point" + std::to_string(i++));
      point->transform()->SetParent(holder, false);
      point->transform()->SetLocalPosition({local.x, local.y, 0});
      points.emplace_back(point->transform());
    }
    auto* part = g->AddComponent<VehiclePart>();
    part->points = points;
    part->isWheel = layout.wheel;
    if (layout.control) g->AddComponent<VehiclePartControl>();
    return part;
  }

  static BuildMode* StartBuildMode() {
    auto* mode = (new GameObject("BuildMode"))->AddComponent<BuildMode>();
    mode->SetBuildModeEnabled(true);
    return mode;
  }

  // Drags part for the given seconds of drag time (the drag's frames), then releases it.
  static void Drag(VehiclePart* part, float seconds) {
    part->SetIsDrag(true);
    for (float t = 0; t < seconds; t += 0.02f) Frames(1);
    part->SetIsDrag(false);
  }
  static Rigidbody2D* Body(const VehiclePart* p) { return p->GetComponent<Rigidbody2D>(); }

 private:
  std::vector<GameObject*> dormant_;
};

}  // namespace game::test
