// Delivers an event to the components of an object that implement a handler interface.
#pragma once
#include "platform/core/game_object.h"

namespace engine {

class ExecuteEvents {
 public:
  // Calls fn(handler) on every enabled component of g implementing H; true when there was one.
  template <class H, class Fn> static bool Execute(GameObject* g, Fn&& fn) {
    if (!g || !g->activeInHierarchy()) return false;
    bool any = false;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      if (!c->IsEnabled()) continue;
      if (auto* h = dynamic_cast<H*>(c)) {
        fn(*h);
        any = true;
      }
    }
    return any;
  }
  // The first object from g upwards with an enabled component implementing H, or nullptr.
  template <class H> static GameObject* GetEventHandler(GameObject* g) {
    for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
      if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
  }
  // Executes on the first handler from g upwards; returns the object that handled it or nullptr.
  template <class H, class Fn> static GameObject* ExecuteHierarchy(GameObject* g, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(g);
    if (target) Execute<H>(target, fn);
    return target;
  }
  template <class H> static bool CanHandle(const GameObject* g) {
    if (!g || !g->activeInHierarchy()) return false;
    for (auto& c : g->components())
      if (c->IsEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
  }
};

}  // namespace engine
