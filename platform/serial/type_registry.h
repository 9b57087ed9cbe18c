// Component types by name: a factory and the visit functions generated from the type's Visit method.
// Register each saved component type once, in its .cpp:   ENGINE_REGISTER_COMPONENT(Rigidbody2D);
#pragma once
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/serial/visit.h"

namespace engine {

// The operations on one component type, with the concrete type erased. Each function casts its
// Component to the registered type unchecked, so pass only components of exactly the type this
// entry was found for.
struct ComponentType {
  std::string name;
  Component* (*create)();
  void (*write)(Component* c, Json& fields, const RefContext& refs);
  void (*read)(Component* c, const Json& fields, const RefContext& refs, std::vector<std::string>& seen);
  void (*copy)(Component* dst, Component* src);
  // Redirects references to cloned objects through the map; it runs after copy, once the map is
  // complete.
  void (*remap)(Component* c, const CloneMap& map);
};

class TypeRegistry {
 public:
  template <class T> static bool Register(const char* name);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Find(const Component* c);
  static const ComponentType* Find(std::type_index t);

 private:
  static void Add(std::type_index t, ComponentType type);
};

namespace detail {
// Tested with the JSON writer alone, which stands in for the other visitors. A type without a
// matching Visit can still be registered; its field functions then do nothing.
template <class T>
concept HasComponentVisit = requires(T& t, JsonWriteVisitor& w) {
  t.Visit(w);
};

template <class T, class V> void VisitFields(T* c, V& v) {
  if constexpr (HasComponentVisit<T>) c->Visit(v);
}
}  // namespace detail

// Builds the entry from captureless lambdas, which is what lets them convert to plain function
// pointers. T is fixed at compile time in each of them.
template <class T> bool TypeRegistry::Register(const char* name) {
  ComponentType type{
      name,
      []() -> Component* { return CreateComponent<T>(); },
      [](Component* c, Json& fields, const RefContext& refs) {
        JsonWriteVisitor w{fields, refs};
        detail::VisitFields(static_cast<T*>(c), w);
      },
      [](Component* c, const Json& fields, const RefContext& refs, std::vector<std::string>& seen) {
        // The lambda cannot capture name, so it looks up its own entry, which exists by the time
        // read can be reached through it.
        JsonReadVisitor r{fields, refs, TypeRegistry::Find(typeid(T))->name, &seen};
        detail::VisitFields(static_cast<T*>(c), r);
      },
      [](Component* dst, Component* src) {
        // Copying takes two visits: the first gathers the fields of src, the second applies them
        // to dst.
        CloneCollectVisitor collect;
        detail::VisitFields(static_cast<T*>(src), collect);
        CloneApplyVisitor apply{collect.fields};
        detail::VisitFields(static_cast<T*>(dst), apply);
      },
      [](Component* c, const CloneMap& map) {
        RemapVisitor r{map};
        detail::VisitFields(static_cast<T*>(c), r);
      },
  };
  Add(typeid(T), std::move(type));
  return true;
}

}  // namespace engine

// NAME is both turned into the registered string and pasted into a variable name, so it must be a
// plain identifier. A type written as game::Door needs this form, with Door as NAME.
#define ENGINE_REGISTER_COMPONENT_AS(TYPE, NAME) \
  [[maybe_unused]] static const bool engine_registered_##NAME = ::engine::TypeRegistry::Register<TYPE>(#NAME)
#define ENGINE_REGISTER_COMPONENT(TYPE) ENGINE_REGISTER_COMPONENT_AS(TYPE, TYPE)
