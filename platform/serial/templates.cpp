/*
 * Loads template trees from JSON once per path, and clones object trees, whether template or live.
 * Load parses the file and has ObjectTree build a dormant root, which the cache keeps until Clear.
 * Instantiate copies in two passes, first objects and components, then references, and settles
 * name, parent and pose before GoLive. Reading a tree can lead back into Load for a nested
 * template, so the cache and its loading counter are shared across that recursion.
 */
#include "platform/serial/templates.h"

#include <unordered_map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/serial/json_parse.h"
#include "platform/serial/object_tree.h"
#include "platform/serial/resource.h"
#include "platform/serial/type_registry.h"

namespace engine {
namespace {
struct TemplateCache {
  std::unordered_map<std::string, GameObject*> byPath;  // nullptr: known to be missing
  // Number of ReadDormant calls from Load now on the stack; Load uses it as a nesting limit.
  int loading = 0;
};
TemplateCache& Cache() {
  static TemplateCache c = [] {
    // A reset (between tests, and at the end of a run) releases the trees and what they hold.
    Engine::OnReset().Add(&Templates::Clear);
    return TemplateCache{};
  }();
  return c;
}

// Copies one object and recurses into its children, noting each original and its copy in map.
// References are not redirected here; copies collects the components that CloneDormant must remap
// afterwards.
void CloneObject(const GameObject* src, GameObject* dst, CloneMap& map,
                 std::vector<std::pair<Component*, const ComponentType*>>& copies) {
  dst->tag = src->tag;
  dst->layer = src->layer;
  dst->templatePath = src->templatePath;
  dst->SetActive(src->activeSelf());
  const Transform* st = src->transform();
  Transform* dt = dst->transform();
  dt->SetLocalPosition(st->localPosition());
  dt->SetLocalRotation(st->localRotation());
  dt->SetLocalScale(st->localScale());
  map[src] = dst;
  map[st] = dt;
  for (auto& c : src->components()) {
    // dst already has its own transform, filled in above, so it must not be added a second time.
    if (c.get() == st) continue;
    const ComponentType* type = TypeRegistry::Find(c.get());
    if (!type) {
      Log::Warning("object '", src->name, "': a component of an unregistered type was not cloned");
      continue;
    }
    Component* copy = dst->AddComponentInstance(type->create());
    type->copy(copy, c.get());
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()))
      if (!b->enabled()) static_cast<Behaviour*>(copy)->SetEnabled(false);
    map[c.get()] = copy;
    copies.emplace_back(copy, type);
  }
  for (Transform* child : st->children()) {
    GameObject* cc = GameObject::CreateDormant(child->gameObject()->name);
    CloneObject(child->gameObject(), cc, map, copies);
    cc->transform()->SetParent(dt, false);
  }
}
}  // namespace

GameObject* Templates::Load(const std::string& path) {
  auto& c = Cache();
  if (auto it = c.byPath.find(path); it != c.byPath.end()) return it->second;
  // Values 0 to 32 pass, so 33 loads may be nested and the next is refused. The refusal returns
  // before touching the cache, so the same path can still load from a shallower point.
  if (c.loading > 32) {
    Log::Error("template '", path, "' nests too deeply");
    return nullptr;
  }
  GameObject* root = nullptr;
  std::string text;
  Json doc;
  if (!Resources::ReadFile(Resources::FilePath(path, ".json"), text)) {
    Log::Error("template '", path, "' is missing");
  } else {
    if (JsonParseResult parsed = ParseJson(text, doc); parsed != JsonParseResult::Ok) {
      Log::Error("template '", path, "' ", Describe(parsed));
    } else {
      c.byPath[path] = nullptr;  // guards against a template that refers to itself
      ++c.loading;
      root = ObjectTree::ReadDormant(doc);
      --c.loading;
      if (root) root->templatePath = path;
    }
  }
  // Replaces the placeholder, or stores nullptr after a failure, so a bad template is not read
  // again until Clear.
  c.byPath[path] = root;
  return root;
}

bool Templates::IsTemplate(const GameObject* g) {
  if (!g || g->IsLive() || g->templatePath.empty()) return false;
  auto it = Cache().byPath.find(g->templatePath);
  // The pointer comparison is needed because a dormant clone carries the same templatePath as its
  // original.
  return it != Cache().byPath.end() && it->second == g;
}

void Templates::Clear() {
  for (auto& [path, root] : Cache().byPath)
    if (root) Engine::DestroyImmediate(root);
  Cache().byPath.clear();
}

GameObject* CloneDormant(const GameObject* original) {
  if (!original) return nullptr;
  CloneMap map;
  std::vector<std::pair<Component*, const ComponentType*>> copies;
  GameObject* root = GameObject::CreateDormant(original->name);
  CloneObject(original, root, map, copies);
  // Remapping waits until the whole tree is copied, since a component may refer to an object
  // cloned after it.
  for (auto& [copy, type] : copies) type->remap(copy, map);
  return root;
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  GameObject* copy = CloneDormant(original);
  if (!copy) return nullptr;
  copy->name += "(Clone)";
  if (parent) copy->transform()->SetParent(parent, worldPositionStays);
  copy->GoLive();
  return copy;
}

GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation, Transform* parent) {
  GameObject* copy = CloneDormant(original);
  if (!copy) return nullptr;
  copy->name += "(Clone)";
  if (parent) copy->transform()->SetParent(parent, false);
  copy->transform()->SetPosition(position);
  copy->transform()->SetRotation(rotation);
  copy->GoLive();
  return copy;
}

}  // namespace engine
