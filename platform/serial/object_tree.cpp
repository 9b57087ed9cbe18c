/*
 * Turns trees of game objects into JSON and back, with references between them stored as numeric
 * ids. Writing numbers the whole tree before it writes any of it, so a field can refer to an
 * object that comes later. Reading mirrors this: BuildObject creates dormant objects and records
 * their ids, and BuildRoots fills component fields once all roots exist. Read and ReadScene then
 * bring the roots to life, while ReadDormant leaves that step out.
 */
#include "platform/serial/object_tree.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"

namespace engine {
namespace {

// The writing half of RefContext: it maps objects to ids and template paths, and its lookups in
// the other direction return null.
class WriteRefs final : public RefContext {
 public:
  std::unordered_map<const Object*, int64_t> ids;
  int64_t IdOf(const Object* o) const override {
    auto it = ids.find(o);
    // -1 stands for a null pointer and for an object outside the tree being written.
    return it == ids.end() ? -1 : it->second;
  }
  Object* ObjectOf(int64_t) const override { return nullptr; }
  std::string TemplatePathOf(const Object* o) const override {
    auto* g = dynamic_cast<const GameObject*>(o);
    // Restricted to templates themselves: an ordinary object that carries a templatePath gets an
    // empty string here.
    return g && Templates::IsTemplate(g) ? g->templatePath : std::string{};
  }
  Object* LoadTemplate(const std::string&) const override { return nullptr; }
};

// The reading half: BuildObject fills objects as it goes, so a lookup is complete only after every
// root has been built.
class ReadRefs final : public RefContext {
 public:
  std::unordered_map<int64_t, Object*> objects;
  int64_t IdOf(const Object*) const override { return -1; }
  Object* ObjectOf(int64_t id) const override {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
  }
  std::string TemplatePathOf(const Object*) const override { return {}; }
  Object* LoadTemplate(const std::string& path) const override { return Templates::Load(path); }
};

void AssignIds(const GameObject* g, WriteRefs& refs, int depth) {
  // The right side is evaluated before the map inserts the key, so numbering starts at 0: an
  // object gets 0 and its first two components 1 and 2. Components that are later left out of the
  // document use up ids too, so the written ids may have gaps.
  refs.ids[g] = static_cast<int64_t>(refs.ids.size());
  for (auto& c : g->components()) refs.ids[c.get()] = static_cast<int64_t>(refs.ids.size());
  // The same limit as in WriteObject, so objects too deep to be written get no id and references
  // to them become -1.
  if (depth >= ObjectTree::kMaxDepth) return;
  for (Transform* t : g->transform()->children()) AssignIds(t->gameObject(), refs, depth + 1);
}

Json WriteObject(const GameObject* g, const WriteRefs& refs, int depth) {
  Json j;
  j["name"] = g->name;
  j["id"] = refs.IdOf(g);
  // Tag, layer and active are written only when they differ from the values BuildObject falls back
  // to; change a default in both places.
  if (g->tag != "Untagged") j["tag"] = g->tag;
  if (g->layer) j["layer"] = g->layer;
  if (!g->activeSelf()) j["active"] = false;
  if (!g->templatePath.empty()) j["template"] = g->templatePath;
  const Transform* t = g->transform();
  Json& tj = j["transform"];
  tj["id"] = refs.IdOf(t);
  SerialTraits<Vec3>::Write(t->localPosition(), tj["position"], refs);
  tj["rotation"] = t->localRotation();
  SerialTraits<Vec3>::Write(t->localScale(), tj["scale"], refs);
  Json& comps = j["components"] = Json::array();
  for (auto& c : g->components()) {
    // The transform already has its own block above, with its id.
    if (c.get() == t) continue;
    const ComponentType* type = TypeRegistry::Find(c.get());
    if (!type) continue;  // runtime-only components are not saved
    Json cj{{"type", type->name}, {"id", refs.IdOf(c.get())}};
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) cj["enabled"] = false;
    // Created even for a type that writes nothing, so the entry always holds an object.
    Json& fields = cj["fields"] = Json::object();
    type->write(c.get(), fields, refs);
    comps.push_back(std::move(cj));
  }
  Json& kids = j["children"] = Json::array();
  // An object exactly at the limit is written with an empty children list. BuildObject accepts
  // that same depth, so the limit never makes it refuse a tree written here.
  if (depth >= ObjectTree::kMaxDepth) {
    if (!t->children().empty())
      Log::Error("object '", g->name, "' lies ", depth, " levels deep; its children are not written");
    return j;
  }
  for (Transform* child : t->children()) kids.push_back(WriteObject(child->gameObject(), refs, depth + 1));
  return j;
}

// A component whose fields wait for the second pass. fields points into the caller's document,
// which must stay alive and unchanged until BuildRoots is done.
struct PendingFields {
  Component* component;
  const ComponentType* type;
  const Json* fields;
};

// Pass 1: objects and components, dormant, with their ids.
GameObject* BuildObject(const Json& j, ReadRefs& refs, std::vector<PendingFields>& pending, int depth) {
  // A child that is no object is skipped without a log line; for a root, BuildRoots reports it.
  if (!j.is_object()) return nullptr;
  if (depth > ObjectTree::kMaxDepth) {
    Log::Error("object tree nests deeper than ", ObjectTree::kMaxDepth, " levels; the deeper objects are skipped");
    return nullptr;
  }
  // A missing key and a value of the wrong type both give the default.
  auto str = [&](const char* key, const std::string& def) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
  };
  GameObject* g = GameObject::CreateDormant(str("name", "GameObject"));
  g->tag = str("tag", "Untagged");
  g->templatePath = str("template", "");
  if (auto it = j.find("layer"); it != j.end()) {
    int layer = 0;
    // Layers run from 0 to 31: 31 and 3.0 are taken, while 32, -1 and 2.5 become 0.
    g->layer = JsonToNumber(*it, layer) && layer >= 0 && layer < 32 ? layer : 0;
  }
  if (auto it = j.find("active"); it != j.end() && it->is_boolean()) g->SetActive(it->get<bool>());
  // If an id occurs twice, the later object or component takes it over.
  if (auto it = j.find("id"); it != j.end() && it->is_number_integer()) refs.objects[it->get<int64_t>()] = g;
  if (auto it = j.find("transform"); it != j.end() && it->is_object()) {
    Vec3 p, s{1, 1, 1};
    float r = 0;
    auto read = [&](const char* key, auto& value) {
      auto f = it->find(key);
      if (f == it->end()) return;
      // Read into a copy, so a value that fails halfway leaves the default whole.
      auto v = value;
      if (SerialTraits<std::decay_t<decltype(value)>>::Read(v, *f, refs)) value = v;
      else Log::Warning("object '", g->name, "': transform ", key, " is not a finite number; default kept");
    };
    read("position", p);
    read("scale", s);
    read("rotation", r);
    if (auto id = it->find("id"); id != it->end() && id->is_number_integer())
      refs.objects[id->get<int64_t>()] = g->transform();
    g->transform()->SetLocalPosition(p);
    g->transform()->SetLocalRotation(r);
    g->transform()->SetLocalScale(s);
  }
  if (auto it = j.find("components"); it != j.end() && it->is_array()) {
    for (const Json& cj : *it) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
        Log::Warning("object '", g->name, "': a component entry without a type was skipped");
        continue;
      }
      std::string typeName = cj["type"].get<std::string>();
      const ComponentType* type = TypeRegistry::Find(typeName);
      if (!type) {
        Log::Warning("object '", g->name, "': unknown component type '", typeName, "' skipped");
        // Skipping leaves the id unrecorded, so references to this component resolve to null.
        continue;
      }
      Component* c = g->AddComponentInstance(type->create());
      if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean())
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(e->get<bool>());
      if (auto id = cj.find("id"); id != cj.end() && id->is_number_integer()) refs.objects[id->get<int64_t>()] = c;
      // Fields are put off because they may refer to objects not built yet. Without a fields
      // object the component stays as create() made it.
      if (auto f = cj.find("fields"); f != cj.end() && f->is_object()) pending.push_back({c, type, &*f});
    }
  }
  if (auto it = j.find("children"); it != j.end() && it->is_array()) {
    // A child that could not be built is left out; its siblings are still read.
    for (const Json& child : *it)
      if (GameObject* cg = BuildObject(child, refs, pending, depth + 1))
        cg->transform()->SetParent(g->transform(), false);
  }
  return g;
}

// Builds several roots that share one id space, then reads every component's fields.
std::vector<GameObject*> BuildRoots(const std::vector<const Json*>& docs) {
  // One table for all documents lets a field in one root refer to an object in another, so ids
  // must be unique across them, as WriteScene makes them.
  ReadRefs refs;
  std::vector<PendingFields> pending;
  std::vector<GameObject*> roots;
  for (const Json* doc : docs) {
    if (GameObject* root = BuildObject(*doc, refs, pending, 0)) roots.push_back(root);
    else Log::Error("object tree is malformed (not an object)");
  }
  // Keeps the log short: an unknown field on a hundred components of one type is reported once per
  // call.
  std::set<std::string> reported;
  for (auto& p : pending) {
    std::vector<std::string> seen;
    p.type->read(p.component, *p.fields, refs, seen);
    // Whatever key the type's read did not put in seen counts as unknown.
    for (auto& [key, value] : p.fields->items())
      if (std::find(seen.begin(), seen.end(), key) == seen.end() && reported.insert(p.type->name + "." + key).second)
        Log::Warning("component ", p.type->name, ": unknown field '", key, "' skipped");
  }
  return roots;
}

GameObject* BuildTree(const Json& doc) {
  auto roots = BuildRoots({&doc});
  return roots.empty() ? nullptr : roots.front();
}

}  // namespace

// A null root gives JSON null.
Json ObjectTree::Write(const GameObject* root) {
  if (!root) return nullptr;
  WriteRefs refs;
  AssignIds(root, refs, 0);
  return WriteObject(root, refs, 0);
}

GameObject* ObjectTree::ReadDormant(const Json& doc) { return BuildTree(doc); }

std::vector<GameObject*> ObjectTree::ReadScene(const Json& doc) {
  std::vector<const Json*> docs;
  // On a document that is not an object, find returns end() instead of throwing, so it may run
  // before the is_object test. Without a list, the result is an empty scene.
  if (auto it = doc.find("objects"); doc.is_object() && it != doc.end() && it->is_array())
    for (const Json& o : *it) docs.push_back(&o);
  else Log::Error("scene document has no \"objects\" list");
  auto roots = BuildRoots(docs);
  // Waits until every root is built and filled, so whatever one root does on going live finds the
  // others complete.
  for (GameObject* g : roots) g->GoLive();
  return roots;
}

Json ObjectTree::WriteScene(const std::vector<const GameObject*>& roots) {
  WriteRefs refs;
  // All roots are numbered before the first is written, so references between roots get real ids.
  // Entries must not be null.
  for (const GameObject* g : roots) AssignIds(g, refs, 0);
  Json doc{{"objects", Json::array()}};
  for (const GameObject* g : roots) doc["objects"].push_back(WriteObject(g, refs, 0));
  return doc;
}

GameObject* ObjectTree::Read(const Json& doc, Transform* parent) {
  GameObject* root = BuildTree(doc);
  if (!root) return nullptr;
  // Attached before GoLive, so the tree is already in its place under the parent when it goes
  // live.
  if (parent) root->transform()->SetParent(parent, false);
  root->GoLive();
  return root;
}

}  // namespace engine
