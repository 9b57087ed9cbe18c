/*
 * Connects the events of a SelectableItem to the actions named in its bindings. Bind finds the
 * event with EventOf and the action with Resolve, which walks kActions and asks entries of that
 * name for a callable on the item's object. A pair with either half missing is logged and skipped.
 */
#include "editing/event_bindings.h"

#include "characters/player.h"
#include "editing/selectable_item.h"
#include "platform/core/log.h"
#include "weapons/gunshot_weapon.h"
#include "weapons/knife.h"
#include "weapons/weapon.h"

namespace game {

namespace {

using Resolver = std::function<void()> (*)(GameObject*);

// The method is a template argument, so each instance is a plain function that fits Resolver. An
// empty result means the object has no C. The Ref is tested again at each call, so an empty one
// makes the action do nothing.
template <class C, void (C::*Action)()> std::function<void()> Call(GameObject* go) {
  C* c = go->GetComponent<C>();
  if (!c) return {};
  Ref<C> target(c);
  return [target] {
    if (C* t = target.Get()) (t->*Action)();
  };
}

struct ActionEntry {
  std::string_view name;
  Resolver resolve;
};

// Per class, the actions templates may bind; the more derived classes come first.
const ActionEntry kActions[] = {
    {"Fire", &Call<Player, &Player::Fire>},
    {"Take", &Call<Player, &Player::Take>},
    {"DropWeapon", &Call<Player, &Player::DropWeapon>},
    {"ActivateWeapon", &Call<Player, &Player::ActivateWeapon>},
    {"AutoAttack", &Call<Player, &Player::AutoAttack>},
    {"AutoAim", &Call<GunshotWeapon, &GunshotWeapon::AutoAim>},
    {"AutoFire", &Call<GunshotWeapon, &GunshotWeapon::AutoFire>},
    {"ActiveKnife", &Call<Knife, &Knife::ActiveKnife>},
    {"Fire", &Call<Weapon, &Weapon::Fire>},
};

Event<>* EventOf(SelectableItem& item, std::string_view name) {
  if (name == "OnPressActive") return &item.OnPressActive;
  if (name == "OnPressAutoAttack") return &item.OnPressAutoAttack;
  if (name == "OnPressPick") return &item.OnPressPick;
  if (name == "OnPressDrop") return &item.OnPressDrop;
  return nullptr;
}

}  // namespace

// Table order decides between equal names: "Fire" goes to Player if the object has one and
// otherwise falls through to Weapon.
std::function<void()> EventBindings::Resolve(GameObject* go, std::string_view action) {
  if (!go) return {};
  for (const ActionEntry& e : kActions)
    if (e.name == action)
      if (auto fn = e.resolve(go)) return fn;
  return {};
}

void EventBindings::Bind(SelectableItem& item) {
  for (const EventBinding& b : item.bindings) {
    Event<>* event = EventOf(item, b.event);
    std::function<void()> action = Resolve(item.gameObject(), b.action);
    if (!event || !action) {
      Log::Warning("'", item.gameObject()->name, "': no binding of event '", b.event, "' to action '", b.action, "'");
      continue;
    }
    // Nothing here looks for earlier bindings, so a second Bind on the same item adds its actions
    // again.
    event->Add(std::move(action));
  }
}

}  // namespace game
