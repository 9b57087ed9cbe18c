/*
 * Drives the lifecycle of an object's components: adding one, switching the active flag,
 * reparenting and going live all lead to ComponentBecameActive or its counterpart. The tree walks
 * read activeInHierarchy_, so RefreshActiveInHierarchy has to run before a walk that follows a
 * flag or parent change. Flags on each component keep repeated walks from running Awake again or
 * calling OnEnable twice in a row. An object from CreateDormant starts without a scene, and
 * nothing here wakes its components until GoLive.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/component_changes.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/update_dispatcher.h"

namespace engine {

// The Transform is added first, so it holds slot 0 of components_ and exists before the scene
// learns of the object.
GameObject::GameObject(std::string n) : name(std::move(n)) {
  transform_ = static_cast<Transform*>(AddComponentInstance(CreateComponent<Transform>()));
  scene_ = &Scene::Active();
  scene_->Add(this);
}

GameObject::GameObject(std::string n, DormantTag) : name(std::move(n)) {
  live_ = false;
  transform_ = static_cast<Transform*>(AddComponentInstance(CreateComponent<Transform>()));
}

namespace {
// A destroyed object adds 1 however many components it still had, so compare two readings for
// change rather than use them as a tally.
uint64_t g_componentChanges = 0;
}  // namespace

uint64_t ComponentChangeCount() { return g_componentChanges; }

GameObject* GameObject::CreateDormant(std::string name) { return new GameObject(std::move(name), DormantTag{}); }

// Leaves the scene first, then frees components from the back, so the Transform in slot 0 is still
// there while the others are destroyed.
GameObject::~GameObject() {
  if (scene_) scene_->Remove(this);
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
  ++g_componentChanges;
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  bool value = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (value == activeInHierarchy_) return;  // the flags below already follow this one
  // Stored before the recursion because each child works out its own value from this flag.
  activeInHierarchy_ = value;
  for (Transform* t : transform_->children()) t->gameObject()->RefreshActiveInHierarchy();
}

Component* GameObject::AddComponentInstance(Component* c) {
  c->gameObject_ = this;
  components_.emplace_back(c);
  ++g_componentChanges;
  // During construction transform_ is still null, so the cast is what recognises the Transform.
  // Marking it awake and started means Awake and Start are skipped for it.
  if (c == transform_ || dynamic_cast<Transform*>(c)) {
    c->awoken_ = c->started_ = true;
    return c;
  }
  if (live_ && activeInHierarchy() && !destroyRequested_) ComponentBecameActive(c);
  return c;
}

int GameObject::GetComponentIndex(const Component* c) const {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == c) return static_cast<int>(i);
  return -1;
}

void GameObject::ComponentBecameActive(Component* c) {
  GameObject* g = c->gameObject_;
  if (c->destroyRequested_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have switched the object off. OnEnable then waits for the next activation, while
    // awoken_ keeps Awake from running again.
    if (!g->live_ || !g->activeInHierarchy()) return;
  }
  if (c->IsEnabled() && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
    // If OnEnable led to ComponentBecameInactive, this flag is clear again, and registering now
    // would leave an inactive component in the dispatcher.
    if (c->enabledCalled_) {
      UpdateDispatcher::Register(c);
      if (!c->started_) Engine::QueueStart(c);
    }
  }
}

void GameObject::ComponentBecameInactive(Component* c) {
  if (!c->enabledCalled_) return;
  // Cleared before the callback, so a nested deactivation inside OnDisable returns at the check
  // above instead of calling OnDisable twice.
  c->enabledCalled_ = false;
  UpdateDispatcher::Unregister(c);
  c->OnDisable();
}

void GameObject::NotifyInactive(Component* c) {
  ComponentBecameInactive(c);
  // Runs even when OnDisable was not due, so routines of an already disabled behaviour stop too.
  if (auto* b = dynamic_cast<Behaviour*>(c)) Routines::StopAll(b);
}

void GameObject::RemoveComponentInternal(Component* c) {
  for (auto it = components_.begin(); it != components_.end(); ++it)
    if (it->get() == c) {
      // Erasing destroys the component, so c dangles from here on.
      components_.erase(it);
      ++g_componentChanges;
      return;
    }
}

void GameObject::ActivateTree() {
  // Indexing against the current size lets Awake or OnEnable add components during the walk; the
  // check inside ends it once a callback deactivates the object.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!live_ || !activeInHierarchy()) return;
    ComponentBecameActive(components_[i].get());
  }
  auto children = transform_->children();
  for (Transform* t : children)
    if (t->gameObject()->activeSelf_) t->gameObject()->ActivateTree();
}

void GameObject::DeactivateTree() {
  for (size_t i = 0; i < components_.size(); ++i) NotifyInactive(components_[i].get());
  auto children = transform_->children();
  for (Transform* t : children) t->gameObject()->DeactivateTree();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  bool parentActive = !transform_->parent() || transform_->parent()->gameObject()->activeInHierarchy();
  activeSelf_ = value;
  RefreshActiveInHierarchy();
  // Under an inactive parent the effective state stays false, so only the own flag changes and no
  // callback is due.
  if (!live_ || !parentActive) return;
  if (value) ActivateTree();
  else DeactivateTree();
}

void GameObject::OnParentChanged() {
  RefreshActiveInHierarchy();
  for (auto& c : components_) c->OnTransformParentChanged();
  if (!live_) return;
  if (activeInHierarchy()) ActivateTree();
  else DeactivateTree();
}

void GameObject::OnChildrenChanged() {
  if (!live_ || IsDestroyRequested()) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->IsAwake() && !c->IsDestroyRequested()) c->OnTransformChildrenChanged();
  }
}

void GameObject::GoLive() {
  if (live_) return;
  struct Walk {
    static void Run(GameObject* g) {
      g->live_ = true;
      if (!g->scene_) {
        g->scene_ = &Scene::Active();
        g->scene_->Add(g);
      }
      for (Transform* t : g->transform_->children()) Run(t->gameObject());
    }
  };
  // The whole tree is marked live and given a scene before the first Awake, so callbacks find no
  // half-woken relatives.
  Walk::Run(this);
  if (activeInHierarchy()) ActivateTree();
}

int GameObject::RootIndex() const {
  if (!scene_) return 0;
  int i = 0;
  for (GameObject* g : scene_->objects()) {
    if (g == this) return i;
    // Only roots count and null slots are skipped: in the list A, child of A, null, B, the index
    // of B is 1.
    if (g && !g->transform_->parent()) ++i;
  }
  return 0;
}

void GameObject::DetachScene() {
  if (scene_) scene_->Remove(this);
  // Cleared so that the destructor does not call Remove a second time.
  scene_ = nullptr;
}

void GameObject::Dispatch(std::string_view message, std::type_index type, void* payload, bool broadcast) const {
  if (!live_ || !activeInHierarchy()) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    const MessageTable* table = c->GetMessageTable();
    if (!table) continue;
    // Name and payload type must both match, because invoke receives an untyped pointer. All
    // handlers get the same pointer to the sender's copy.
    if (const MessageEntry* e = table->Find(message, type)) e->invoke(c, payload);
  }
  if (!broadcast) return;
  auto children = transform_->children();
  // An inactive child returns at the top of its own call, which cuts off its whole subtree.
  for (Transform* t : children) t->gameObject()->Dispatch(message, type, payload, true);
}

}  // namespace engine
