// Characters from the real templates beside small holdable items built in code: a plain item on its own
// fixed joint, a one-handed gun and a two-handed gun (hinge anchors at the grip), on the layer "Weapon".
#pragma once
#include <string>

#include "characters/grabbing.h"
#include "foundation/collision/ignore_collision_stack_controller.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/fixed_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "tests/characters/ragdoll_fixture.h"
#include "weapons/pikable_item.h"
#include "weapons/weapon.h"

namespace game::test {

enum class Grip { Plain, Gun, TwoHanded };

inline const char* GripName(Grip g) { return g == Grip::Plain ? "Plain" : g == Grip::Gun ? "Gun" : "TwoHanded"; }

template <class Base = RagdollTest> class HoldingTest : public Base {
 protected:
  // A holdable item at `at`, a box 0.6 × 0.15 with the grip at its left end; W is its weapon class.
  template <class W = Weapon> W* MakeItem(Grip grip, Vec2 at, const char* name = "item") {
    auto* g = new GameObject(name);
    g->layer = LayerMask::NameToLayer("Weapon");
    g->transform()->SetPosition(at);
    g->AddComponent<Rigidbody2D>()->SetMass(0.5f);
    g->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.15f});
    g->AddComponent<SpriteRenderer>();
    PikableItem* pikable = nullptr;
    switch (grip) {
      case Grip::Plain: {
        pikable = g->AddComponent<PikableItem>();
        auto* fixed = g->AddComponent<FixedJoint2D>();
        fixed->SetEnabled(false);
        pikable->FixedJoint = fixed;
        break;
      }
      case Grip::Gun: pikable = g->AddComponent<GunsPikable>(); break;
      case Grip::TwoHanded: {
        auto* two = g->AddComponent<PikableItemTwoHanded>();
        two->SecondJointHoldPosition = {0.2f, 0, 0};
        pikable = two;
        break;
      }
    }
    if (auto* gun = dynamic_cast<GunsPikable*>(pikable)) gun->RightHandHoldConnectedAnchor = {-0.25f, 0, 0};
    return g->AddComponent<W>();
  }

  static Vec2 HandPosition(const Player* p) { return Vec2(p->hand->transform()->position()); }
  static Grabbing* Hands(const Player* p) { return p->GetComponent<Grabbing>(); }

  // Outstanding ignore requests between the item's collider and each of the character's own ones: the
  // highest and the lowest count.
  static std::pair<int, int> IgnoreCounts(const Player* p, const GameObject* item) {
    auto* c = item->GetComponent<Collider2D>();
    int hi = 0, lo = 1 << 30;
    for (const Ref<Collider2D>& own : Hands(p)->CollidersToIgnore) {
      int n = IgnoreCollisionStackController::Count(c, own.Get());
      hi = std::max(hi, n);
      lo = std::min(lo, n);
    }
    return {hi, lo};
  }
};

}  // namespace game::test
