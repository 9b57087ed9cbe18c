/*
 * Reads the project's layer data from JSON and makes it live. Parse starts from the built-in table
 * and lets the file change it, so whatever the file omits or gets wrong keeps its built-in value.
 * Layer names are read before the ignored pairs, which refer to layers by name. LoadProject passes
 * the result to Apply, which hands it to the layer names, the physics matrix and the sorting
 * layers.
 */
#include "platform/physics/layer_table.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/resource.h"

namespace engine {
namespace {
using Json = nlohmann::json;

int IndexOf(const LayerTable& t, std::string_view name) {
  // Unnamed slots are passed over, so an empty name gives -1 and not the first free layer.
  for (int i = 0; i < LayerMask::kCount; ++i)
    if (!t.names[i].empty() && t.names[i] == name) return i;
  return -1;
}

void ReadLayers(const Json& list, std::string_view source, LayerTable& t) {
  for (const Json& e : list) {
    // The order of the tests matters: indexing a const JSON object with a missing key is
    // undefined, so contains comes before each lookup.
    bool shaped = e.is_object() && e.contains("index") && e["index"].is_number_integer() && e.contains("name") &&
                  e["name"].is_string() && !e["name"].get<std::string>().empty();
    int index = shaped ? e["index"].get<int>() : -1;
    if (index < 0 || index >= LayerMask::kCount) {
      Log::Warning("layer table ", source, ": skipped entry ", e.dump(), " (needs an index 0-31 and a name)");
      continue;
    }
    std::string name = e["name"].get<std::string>();
    // A name may belong to one index, or lookups by name would be ambiguous. Repeating a name for
    // its own index is fine, and a later entry for the same index replaces the earlier name.
    if (int other = IndexOf(t, name); other >= 0 && other != index) {
      Log::Warning("layer table ", source, ": \"", name, "\" already names layer ", other, "; entry skipped");
      continue;
    }
    t.names[index] = std::move(name);
  }
}

void ReadIgnoredPairs(const Json& list, std::string_view source, LayerTable& t) {
  for (const Json& e : list) {
    bool shaped = e.is_array() && e.size() == 2 && e[0].is_string() && e[1].is_string();
    int a = shaped ? IndexOf(t, e[0].get<std::string>()) : -1;
    int b = shaped ? IndexOf(t, e[1].get<std::string>()) : -1;
    if (a < 0 || b < 0) {
      Log::Warning("layer table ", source, ": skipped pair ", e.dump(), " (needs two named layers)");
      continue;
    }
    // Both directions are cleared to keep the matrix symmetric: for layers 8 and 9, mask 8 loses
    // bit 9 and mask 9 loses bit 8. A layer paired with itself loses its own bit.
    t.collisionMasks[a] &= ~(1u << b);
    t.collisionMasks[b] &= ~(1u << a);
  }
}

void ReadSortingLayers(const Json& list, std::string_view source, LayerTable& t) {
  std::vector<std::string> names;
  for (const Json& e : list) {
    if (e.is_string() && !e.get<std::string>().empty() &&
        std::find(names.begin(), names.end(), e.get<std::string>()) == names.end()) {
      names.push_back(e.get<std::string>());
    } else {
      Log::Warning("layer table ", source, ": skipped sorting layer ", e.dump());
    }
  }
  // "Default" is put first when the list lacks it, so [\"Metal\"] becomes Default, Metal; a list
  // that names it keeps its own order.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  t.sortingLayers = std::move(names);
}
}  // namespace

LayerTable LayerTable::BuiltIn() {
  LayerTable t;
  t.names = LayerMask::BuiltInNames();
  t.collisionMasks.fill(Physics2D::kAllLayers);
  t.sortingLayers = {"Default"};
  return t;
}

LayerTable LayerTable::Parse(std::string_view text, std::string_view source) {
  LayerTable t = BuiltIn();
  // With exceptions off, a syntax error gives a discarded value, which the next test catches.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("layers") || !doc["layers"].is_array()) {
    Log::Error("layer table ", source, " is unreadable or has no \"layers\" list; built-in layers used");
    return t;
  }
  ReadLayers(doc["layers"], source, t);
  if (doc.contains("ignoreCollisions")) {
    if (doc["ignoreCollisions"].is_array()) ReadIgnoredPairs(doc["ignoreCollisions"], source, t);
    else Log::Warning("layer table ", source, ": \"ignoreCollisions\" is not a list; every layer collides");
  }
  if (doc.contains("sortingLayers")) {
    if (doc["sortingLayers"].is_array()) ReadSortingLayers(doc["sortingLayers"], source, t);
    else Log::Warning("layer table ", source, ": \"sortingLayers\" is not a list; only \"Default\" kept");
  }
  return t;
}

void LayerTable::LoadProject() {
  std::string text;
  if (Resources::ReadText("Layers", text)) {
    Parse(text, "Layers.json").Apply();
  } else {
    // Applying the built-ins here still replaces names and masks that were live before.
    Log::Error("layer table Layers.json not found under ", Resources::Root(), "; built-in layers used");
    BuiltIn().Apply();
  }
}

void LayerTable::Apply() const {
  for (int i = 0; i < LayerMask::kCount; ++i) LayerMask::SetLayerName(i, names[i]);
  Physics2D::SetDefaultLayerCollisionMatrix(collisionMasks);
  SortingLayer::SetLayers(sortingLayers);
}

}  // namespace engine
