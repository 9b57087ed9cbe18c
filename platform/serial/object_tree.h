// Object trees as JSON: name, tag, layer, active, template path, transform, components (type,
// per-document id, enabled, fields) and children. References inside the document are {"ref": id};
// templates are {"template": path}; anything else reads as missing.
// Loading is defensive: unknown types and fields are skipped with a log line, wrongly typed values keep
// their defaults, and a malformed document yields nullptr, never a crash.
#pragma once
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/serial/serial_traits.h"

namespace engine {

class ObjectTree {
 public:
  // Levels of children below a root that are written and read; deeper objects are left out with a log
  // line, so a written tree always parses back within the JSON depth limit.
  static constexpr int kMaxDepth = 100;

  static Json Write(const GameObject* root);
  // Builds the tree under parent (nullptr: scene root) and wakes it; nullptr on a malformed document.
  static GameObject* Read(const Json& doc, Transform* parent);
  // Builds a dormant tree (no lifecycle, not in the scene), for templates.
  static GameObject* ReadDormant(const Json& doc);
  // Scene documents: {"objects": [tree, ...]} with one id space, so roots may refer to each other.
  static std::vector<GameObject*> ReadScene(const Json& doc);
  static Json WriteScene(const std::vector<const GameObject*>& roots);
};

}  // namespace engine
