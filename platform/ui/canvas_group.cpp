/*
 * Answers how visible and how responsive an object is by combining the canvas groups on it and its
 * ancestors. The three queries share one upward walk and differ in their callback, whose false
 * return ends the walk. Nothing is cached, so each query climbs the hierarchy again.
 */
#include "platform/ui/canvas_group.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace engine {
namespace {
// Calls fn on each enabled group from the object upwards, stopping after one that ignores its parents.
template <class Fn> void ForEachGroup(const GameObject* g, Fn fn) {
  for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
    auto* group = t->gameObject()->GetComponent<CanvasGroup>();
    // A disabled group is passed over entirely, so its ignoreParentGroups does not stop the walk
    // either.
    if (!group || !group->enabled()) continue;
    if (!fn(*group) || group->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* g) {
  float a = 1;
  ForEachGroup(g, [&](const CanvasGroup& c) {
    a *= c.alpha;
    return true;
  });
  return a;
}

bool CanvasGroup::BlocksRaycasts(const GameObject* g) {
  bool blocks = true;
  // The assignment doubles as the callback's return value: the first group with the switch off
  // ends the walk, and false stays the answer.
  ForEachGroup(g, [&](const CanvasGroup& c) { return blocks = c.blocksRaycasts; });
  return blocks;
}

bool CanvasGroup::AllowsInteraction(const GameObject* g) {
  bool ok = true;
  ForEachGroup(g, [&](const CanvasGroup& c) { return ok = c.interactable; });
  return ok;
}

ENGINE_REGISTER_COMPONENT(CanvasGroup);

}  // namespace engine
