// Multicast callbacks. Listeners may be added or removed while the event is raised: a listener removed
// during a raise is not called afterwards, one added during a raise is called from the next raise on.
// A member-function listener that is an engine object is held by its handle: once the object is
// destroyed its entry is dropped, never called, and never confused with a new object at its address.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"

namespace engine {

using EventToken = uint64_t;

template <class... Args> class Event {
 public:
  using Fn = std::function<void(Args...)>;

  EventToken Add(Fn fn) { return AddEntry(std::move(fn), nullptr, {}, {}); }
  void Remove(EventToken token) {
    for (auto& e : entries_)
      if (e->token == token) e->alive = false;
    Compact();
  }

  // Member-function listeners, removable by the same (object, method) pair like a delegate.
  template <class C, class M> EventToken Add(C* owner, M method) {
    return AddEntry([owner, method](Args... a) { (owner->*method)(a...); }, owner, KeyOf(method), HandleOf(owner));
  }
  template <class C, class M> void Remove(C* owner, M method) {
    auto key = KeyOf(method);
    for (auto& e : entries_)
      if (e->alive && IsOwnedBy(*e, owner) && e->method == key) {
        e->alive = false;
        break;
      }
    Compact();
  }
  // Removes every listener whose owner is this object.
  template <class C> void RemoveOwner(const C* owner) {
    for (auto& e : entries_)
      if (IsOwnedBy(*e, owner)) e->alive = false;
    Compact();
  }

  void Invoke(Args... args) {
    ++raising_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
      auto entry = entries_[i];  // keep alive even if removed meanwhile
      if (IsLive(*entry)) entry->fn(args...);
    }
    --raising_;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  size_t Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += IsLive(*e);
    return n;
  }
  bool Empty() const { return Count() == 0; }
  void Clear() {
    for (auto& e : entries_) e->alive = false;
    Compact();
  }

 private:
  using MethodKey = std::vector<unsigned char>;
  struct Entry {
    EventToken token;
    Fn fn;
    const void* owner;
    MethodKey method;
    ObjectHandle listener;  // set when the owner is an engine object
    bool alive = true;
  };
  template <class C> static ObjectHandle HandleOf(const C* owner) {
    if constexpr (std::is_base_of_v<Object, C>)
      return owner ? static_cast<const Object*>(owner)->GetHandle() : ObjectHandle{};
    else return {};
  }
  // An engine object matches by handle, so a destroyed owner's entries never match a new object at its
  // address.
  template <class C> static bool IsOwnedBy(const Entry& e, const C* owner) {
    return e.owner == owner && e.listener == HandleOf(owner);
  }
  static bool IsLive(const Entry& e) {
    return e.alive && (e.listener == ObjectHandle{} || Object::Resolve(e.listener));
  }
  template <class M> static MethodKey KeyOf(M method) {
    MethodKey k(sizeof(M));
    std::memcpy(k.data(), &method, sizeof(M));
    return k;
  }
  EventToken AddEntry(Fn fn, const void* owner, MethodKey key, ObjectHandle listener) {
    EventToken t = ++nextToken_;
    entries_.push_back(std::make_shared<Entry>(Entry{t, std::move(fn), owner, std::move(key), listener}));
    return t;
  }
  void Compact() {
    if (raising_ == 0) std::erase_if(entries_, [](const auto& e) { return !IsLive(*e); });
  }

  std::vector<std::shared_ptr<Entry>> entries_;
  EventToken nextToken_ = 0;
  int raising_ = 0;
};

}  // namespace engine
