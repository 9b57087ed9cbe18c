// Template event bindings: a selection component's press events bound in data to an action of the
// object's own behaviour ({"event": "OnPressPick", "action": "Take"}). Each action name is looked up
// once, when the item starts, in the table of actions of the classes on the object.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "foundation/game_namespace.h"
#include "platform/core/game_object.h"

namespace game {

struct EventBinding {
  std::string event;
  std::string action;

  template <class V> void Visit(V& v) {
    v("event", event);
    v("action", action);
  }
};

class SelectableItem;

struct EventBindings {
  // The action of that name on a component of go, bound to it; empty when no class on go offers it.
  static std::function<void()> Resolve(GameObject* go, std::string_view action);
  // Adds every binding's action to its event of item; unknown events and actions are logged and skipped.
  static void Bind(SelectableItem& item);
};

}  // namespace game
