/*
 * Switches an item between held and dropped state in answer to the hand's messages. Behaviour
 * depends on which other components sit on the same object, such as a weapon, knife or explosive,
 * so one class serves them all. A call without a hand changes nothing.
 */
#include "weapons/pikable_item.h"

#include "characters/grabbing.h"
#include "characters/player.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"
#include "weapons/explosive.h"
#include "weapons/gunshot_weapon.h"
#include "weapons/knife.h"

namespace game {

ENGINE_REGISTER_COMPONENT(PikableItem);
ENGINE_REGISTER_COMPONENT(GunsPikable);
ENGINE_REGISTER_COMPONENT(PikableItemTwoHanded);

namespace {
constexpr int kHeldSortingOrder = 36;
constexpr int kHeldOnMetalSortingOrder = 41;
constexpr int kHeldKnifeSortingOrder = 34;
}  // namespace

void PikableItem::OnGripped(Grabbing* hand) {
  if (!hand) return;
  InArm = true;
  auto* renderer = GetComponentInChildren<SpriteRenderer>(true);
  if (auto* weapon = GetComponent<Weapon>()) {
    if (renderer) {
      renderer->sortingLayerName = "Default";
      renderer->sortingOrder = kHeldSortingOrder;
    }
    game::Player* holder = hand->GetComponent<game::Player>();
    weapon->Player = holder;
    auto* body = holder ? holder->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
    // The holder's first sprite decides the layer: on "Metal" the weapon follows it there with a
    // higher order.
    if (renderer && body && body->sortingLayerName == "Metal") {
      renderer->sortingLayerName = "Metal";
      renderer->sortingOrder = kHeldOnMetalSortingOrder;
    }
  }
  // Comes last so that it overrides both orders set above; a knife that is also a weapon keeps the
  // layer chosen there.
  if (renderer && GetComponent<Knife>()) renderer->sortingOrder = kHeldKnifeSortingOrder;
  if (GetComponent<GunshotWeapon>() && Weapon::hooks.endAutoAttack) Weapon::hooks.endAutoAttack(gameObject());
}

void PikableItem::OnDrop(Grabbing* hand) {
  if (!hand) return;
  // The joint is released before the push below, so that the force does not act on an item still
  // fixed to the hand.
  if (FixedJoint2D* fixed = FixedJoint.Get()) fixed->SetEnabled(false);
  InArm = false;
  // The item becomes a sibling of the hand and no longer follows it.
  transform()->SetParent(hand->transform()->parent(), true);
  if (GetComponent<Explosive>())
    if (auto* body = GetComponent<Rigidbody2D>()) body->AddForce(Vec2(hand->transform()->right()) * kExplosiveDropPush);
  if (auto* weapon = GetComponent<Weapon>()) {
    if (auto* renderer = GetComponentInChildren<SpriteRenderer>(true)) renderer->sortingLayerName = "Metal";
    weapon->Player = nullptr;
  }
  if (auto* knife = GetComponent<Knife>()) knife->OnDropped();
}

}  // namespace game
