// Templates (item prefabs) loaded by resource path from assets/Resources/<path>.json, and Instantiate:
// a direct clone whose references inside the copied tree point to the copies and whose references
// outside it are kept. The copy is named with the suffix "(Clone)".
#pragma once
#include <string>

#include "platform/core/game_object.h"

namespace engine {

class Templates {
 public:
  // The dormant root of a template, loaded once; nullptr (and a log line) when missing or malformed.
  static GameObject* Load(const std::string& path);
  // True when the object is the root of a loaded template.
  static bool IsTemplate(const GameObject* g);
  static void Clear();
};

// Clones a live object or a template into the scene under parent. An inactive original gives an
// inactive copy that wakes when activated. nullptr when original is null.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation, Transform* parent = nullptr);
// Clones the original's whole object and returns the copy's matching component.
template <class T> T* Instantiate(const T* original, Transform* parent = nullptr) {
  if (!original) return nullptr;
  GameObject* copy = Instantiate(original->gameObject(), parent);
  int index = original->gameObject()->GetComponentIndex(original);
  return copy && index >= 0 && index < static_cast<int>(copy->components().size())
             ? dynamic_cast<T*>(copy->components()[index].get())
             : nullptr;
}
// The clone step alone: a dormant copy (tests and the object-tree reader use it).
GameObject* CloneDormant(const GameObject* original);

}  // namespace engine
