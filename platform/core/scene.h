// The world of live objects and the scenes that fill it. Scenes are built by registered builders and
// loaded by index or name at the end of the frame; objects marked dontDestroyOnLoad survive a load.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace engine {

class Scene {
 public:
  // Every live object in creation order (children included).
  const std::vector<GameObject*>& objects() const { return objects_; }
  std::vector<GameObject*> RootObjects() const;
  int buildIndex = -1;
  std::string name;

  static Scene& Active();

 private:
  friend class GameObject;
  friend class Engine;
  void Add(GameObject* g);
  void Remove(GameObject* g);
  void Compact();
  std::vector<GameObject*> objects_;
  bool holes_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  static void Register(int buildIndex, std::string name, Builder builder);
  // Requests a load at the end of the current frame. Unknown scenes are logged and ignored.
  static void LoadScene(int buildIndex);
  static void LoadScene(const std::string& name);
  // Unloads everything (except dontDestroyOnLoad objects) and builds the scene now.
  static bool LoadSceneNow(int buildIndex);
  static int GetActiveSceneIndex() { return Scene::Active().buildIndex; }
  static bool HasPendingLoad();
  // Raised after a scene was built, with its build index.
  static Event<int>& sceneLoaded();
  // True while a scene is being unloaded (objects' OnDestroy may ask).
  static bool IsUnloading();
  static void ProcessPendingLoad();
};

// Every live component of type T, in object creation order.
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* g : Scene::Active().objects()) {
    if (!g || g->IsDestroyRequested()) continue;
    if (!includeInactive && !g->activeInHierarchy()) continue;
    for (auto& c : g->components())
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (!includeInactive && !c->IsEnabled()) continue;
        out.push_back(t);
      }
  }
  return out;
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
  auto all = FindObjectsOfType<T>(includeInactive);
  return all.empty() ? nullptr : all.front();
}
// First live object with this name, or nullptr.
GameObject* FindGameObject(std::string_view name);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace engine
