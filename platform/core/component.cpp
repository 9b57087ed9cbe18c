/*
 * Forwards a component's identity to its owning object and turns flag changes into engine
 * notifications. The plain accessors need an owner; only the activity checks tolerate its absence.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/update_dispatcher.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

bool Component::isActiveAndEnabled() const {
  return gameObject_ && gameObject_->IsLive() && IsEnabled() && gameObject_->activeInHierarchy();
}

void Component::SetTicksPaused(uint8_t ticks, bool paused) {
  auto next = static_cast<uint8_t>(paused ? pausedTicks_ | ticks : pausedTicks_ & ~ticks);
  if (next == pausedTicks_) return;
  pausedTicks_ = next;
  // Otherwise only the mask is stored. Pausing Late (4) with Update (1) already paused gives 5.
  if (enabledCalled_) UpdateDispatcher::Refresh(this);  // registered now: drop or add the ticks
}

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Stored before notifying, so callbacks see the new value. On an inactive object nothing else
  // happens.
  enabled_ = value;
  GameObject* g = gameObject();
  if (!g || !g->IsLive() || !g->activeInHierarchy()) return;
  if (value) GameObject::ComponentBecameActive(this);
  else GameObject::ComponentBecameInactive(this);
}

}  // namespace engine
