/*
 * Keeps two tables, type to ComponentType and name to type, so a lookup by name takes two steps.
 * They are function-local statics, built on first use, so registrations made during static
 * initialisation find them ready.
 */
#include "platform/serial/type_registry.h"

namespace engine {
namespace {
struct Tables {
  std::unordered_map<std::type_index, ComponentType> byType;
  std::unordered_map<std::string, std::type_index> byName;
};
Tables& T() {
  static Tables t;
  return t;
}
}  // namespace

void TypeRegistry::Add(std::type_index t, ComponentType type) {
  // This must come first: the next line moves type away, and its name with it.
  T().byName.insert_or_assign(type.name, t);
  T().byType.insert_or_assign(t, std::move(type));
}

const ComponentType* TypeRegistry::Find(std::type_index t) {
  auto it = T().byType.find(t);
  return it == T().byType.end() ? nullptr : &it->second;
}

// typeid of the dereferenced pointer gives the object's run-time type, so a base pointer still
// finds the derived entry.
const ComponentType* TypeRegistry::Find(const Component* c) { return c ? Find(typeid(*c)) : nullptr; }

const ComponentType* TypeRegistry::Find(std::string_view name) {
  auto it = T().byName.find(std::string(name));
  return it == T().byName.end() ? nullptr : Find(it->second);
}

}  // namespace engine
