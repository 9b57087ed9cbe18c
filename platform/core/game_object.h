// GameObject: a named object with a tag, a layer, an own active flag and a Transform; owns its components.
// The scene owns its objects.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an active object at the root of the active scene.
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  // The template this object was made from (resource path), or empty.
  std::string templatePath;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  // Own flag and every ancestor's are set; kept up to date as flags and parents change.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs OnEnable/Awake or OnDisable down the hierarchy as objects change state.
  void SetActive(bool value);

  template <class T> T* AddComponent();
  // Adds a component built elsewhere (templates, clones); takes ownership.
  Component* AddComponentInstance(Component* c);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> void GetComponents(std::vector<T*>& out) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  int GetComponentIndex(const Component* c) const;

  // Calls every component's handler for the message (see message.h). Inactive objects get nothing.
  void SendMessage(std::string_view message) const { Dispatch(message, typeid(void), nullptr, false); }
  template <class P> void SendMessage(std::string_view message, P&& payload) const {
    using T = std::remove_cvref_t<P>;
    T copy = payload;
    Dispatch(message, typeid(T), &copy, false);
  }
  // Also reaches every active descendant.
  void BroadcastMessage(std::string_view message) const { Dispatch(message, typeid(void), nullptr, true); }
  template <class P> void BroadcastMessage(std::string_view message, P&& payload) const {
    using T = std::remove_cvref_t<P>;
    T copy = payload;
    Dispatch(message, typeid(T), &copy, true);
  }

  // Objects built by templates and clones stay dormant (no lifecycle) until they go live.
  bool IsLive() const { return live_; }
  // Wakes a dormant tree: Awake/OnEnable as its active flags say.
  void GoLive();
  bool dontDestroyOnLoad = false;
  // Creates a dormant object that belongs to no scene (templates, construction of clones).
  static GameObject* CreateDormant(std::string name);

  // Engine internals.
  void OnParentChanged();
  // Recomputes activeInHierarchy here and below after an active flag or a parent changed.
  void RefreshActiveInHierarchy();
  // Tells the awake components of a live object that its children changed.
  void OnChildrenChanged();
  // The component leaves the active hierarchy: OnDisable if due, routines stopped.
  static void NotifyInactive(Component* c);
  void RemoveComponentInternal(Component* c);
  int RootIndex() const;
  void DetachScene();

 private:
  friend class Engine;
  friend class Scene;
  friend class Behaviour;
  struct DormantTag {};
  GameObject(std::string name, DormantTag);
  void Dispatch(std::string_view message, std::type_index type, void* payload, bool broadcast) const;
  void ActivateTree();    // components become active in hierarchy
  void DeactivateTree();  // components leave the active hierarchy
  static void ComponentBecameActive(Component* c);
  static void ComponentBecameInactive(Component* c);

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = true;
};

// ---- templates ----

template <class T> T* GameObject::AddComponent() { return static_cast<T*>(AddComponentInstance(CreateComponent<T>())); }

template <class T> T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T> void GameObject::GetComponents(std::vector<T*>& out) const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* c : transform_->children())
    if (auto* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  struct Walk {
    static void Run(const GameObject* g, bool inc, std::vector<T*>& out) {
      if (!inc && !g->activeInHierarchy()) return;
      g->GetComponents(out);
      for (Transform* c : g->transform()->children()) Run(c->gameObject(), inc, out);
    }
  };
  Walk::Run(this, includeInactive, out);
  return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (!includeInactive && !g->activeInHierarchy()) continue;
    if (auto* c = g->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
  std::vector<T*> out;
  for (Transform* t = transform_; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (!includeInactive && !g->activeInHierarchy()) continue;
    g->GetComponents(out);
  }
  return out;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
  return gameObject_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent(bool inc) const {
  return gameObject_->GetComponentInParent<T>(inc);
}
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}
inline void Component::SendMessage(std::string_view m) const { gameObject_->SendMessage(m); }
template <class P> void Component::SendMessage(std::string_view m, P&& p) const {
  gameObject_->SendMessage(m, std::forward<P>(p));
}

}  // namespace engine
