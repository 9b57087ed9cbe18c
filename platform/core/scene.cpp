/*
 * Tracks live objects in creation order and swaps scenes by running a registered builder.
 * LoadScene only notes an index; ProcessPendingLoad later hands it to LoadSceneNow, which destroys
 * the roots that are not kept, runs the builder and then raises sceneLoaded. Removed objects leave
 * null holes in the list until Compact runs, so a walk over it has to skip nulls.
 */
#include "platform/core/scene.h"

#include <map>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {
struct SceneRegistry {
  std::map<int, std::pair<std::string, SceneManager::Builder>> builders;
  int pending = -1;
  bool unloading = false;
  Event<int> loaded;
};
SceneRegistry& Registry() {
  static SceneRegistry r;
  return r;
}
}  // namespace

Scene& Scene::Active() {
  static Scene s;
  return s;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* g : objects_)
    if (g && !g->transform()->parent()) out.push_back(g);
  return out;
}

void Scene::Add(GameObject* g) { objects_.push_back(g); }

void Scene::Remove(GameObject* g) {
  // Objects are removed in bulk at the end of a frame; search from the back, where new ones are.
  for (size_t i = objects_.size(); i-- > 0;)
    if (objects_[i] == g) {
      // Leaving a hole keeps the other objects' positions, so a walk in progress stays valid, and
      // lets Compact close many holes in one pass.
      objects_[i] = nullptr;
      holes_ = true;
      return;
    }
}

void Scene::Compact() {
  if (!holes_) return;
  std::erase(objects_, nullptr);
  holes_ = false;
}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  Registry().builders[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
  if (!Registry().builders.count(buildIndex)) {
    Log::Error("scene ", buildIndex, " is not registered");
    return;
  }
  Registry().pending = buildIndex;
}

void SceneManager::LoadScene(const std::string& name) {
  // The map is ordered by index, so of two scenes with the same name the lower index wins.
  for (auto& [index, entry] : Registry().builders)
    if (entry.first == name) return LoadScene(index);
  Log::Error("scene '", name, "' is not registered");
}

bool SceneManager::HasPendingLoad() { return Registry().pending >= 0; }
Event<int>& SceneManager::sceneLoaded() { return Registry().loaded; }
bool SceneManager::IsUnloading() { return Registry().unloading; }

bool SceneManager::LoadSceneNow(int buildIndex) {
  auto it = Registry().builders.find(buildIndex);
  if (it == Registry().builders.end()) {
    Log::Error("scene ", buildIndex, " is not registered");
    return false;
  }
  Registry().unloading = true;
  // RootObjects returns a copy, so removals do not disturb this loop; dontDestroyOnLoad is read on
  // roots only.
  for (GameObject* g : Scene::Active().RootObjects())
    if (!g->dontDestroyOnLoad) Engine::DestroyImmediate(g);
  Registry().unloading = false;
  Scene::Active().buildIndex = buildIndex;
  Scene::Active().name = it->second.first;
  it->second.second();
  Registry().loaded.Invoke(buildIndex);
  return true;
}

void SceneManager::ProcessPendingLoad() {
  int index = Registry().pending;
  if (index < 0) return;
  // Cleared before the load, so that a LoadScene call from the builder or a sceneLoaded handler
  // stays pending for the next call.
  Registry().pending = -1;
  LoadSceneNow(index);
}

GameObject* FindGameObject(std::string_view name) {
  for (GameObject* g : Scene::Active().objects())
    if (g && g->name == name && g->activeInHierarchy()) return g;
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : Scene::Active().objects())
    if (g && g->tag == tag && g->activeInHierarchy() && !g->IsDestroyRequested()) out.push_back(g);
  return out;
}

}  // namespace engine
