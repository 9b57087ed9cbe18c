// Messages by name. Each component class declares its handlers once in a static table:
//
//   class Knife : public Behaviour {
//     ENGINE_MESSAGES(Knife, Behaviour,
//                     MessageHandler("Lodged", &Knife::OnLodged),   // void OnLodged(const Stabbing&)
//                     MessageHandler("OnDrop", &Knife::OnDrop))     // void OnDrop()
//   };
//
// A parameterless handler answers every payload; a typed handler answers only its own payload type.
// One handler per name and component: a derived class's handler hides its base's.
#pragma once
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;

struct MessageEntry {
  std::string_view name;
  std::type_index payload;  // typeid(void) for a parameterless handler
  void (*invoke)(Component* self, void* payload);
};

struct MessageTable {
  const MessageTable* base = nullptr;
  std::vector<MessageEntry> entries;
  // The handler for a message and payload type, searching the derived table first.
  const MessageEntry* Find(std::string_view name, std::type_index payload) const {
    for (const MessageTable* t = this; t; t = t->base)
      for (const auto& e : t->entries)
        if (e.name == name) return (e.payload == typeid(void) || e.payload == payload) ? &e : nullptr;
    return nullptr;
  }
};

namespace detail {
template <class T> struct MethodTraits;
template <class C> struct MethodTraits<void (C::*)()> {
  using Class = C;
  using Payload = void;
};
template <class C, class P> struct MethodTraits<void (C::*)(P)> {
  using Class = C;
  using Payload = std::remove_cvref_t<P>;
};

template <auto Method> MessageEntry MakeEntry(std::string_view name) {
  using Traits = MethodTraits<decltype(Method)>;
  using C = typename Traits::Class;
  using P = typename Traits::Payload;
  if constexpr (std::is_void_v<P>) {
    return {name, typeid(void), [](Component* self, void*) { (static_cast<C*>(self)->*Method)(); }};
  } else {
    return {name, typeid(P),
            [](Component* self, void* payload) { (static_cast<C*>(self)->*Method)(*static_cast<P*>(payload)); }};
  }
}
}  // namespace detail

}  // namespace engine

// A handler entry from a member function known at compile time.
#define MessageHandler(NAME, METHOD) ::engine::detail::MakeEntry<METHOD>(NAME)

// Declares the message table of CLASS, chained to the table of BASE.
#define ENGINE_MESSAGES(CLASS, BASE, ...)                                                         \
 public:                                                                                          \
  static const ::engine::MessageTable* StaticMessageTable() {                                     \
    static const ::engine::MessageTable table{BASE::StaticMessageTable(), {__VA_ARGS__}};         \
    return &table;                                                                                \
  }                                                                                               \
  const ::engine::MessageTable* GetMessageTable() const override { return StaticMessageTable(); } \
                                                                                                  \
 private:
