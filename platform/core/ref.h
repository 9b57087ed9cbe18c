// Ref<T>: a weak, generation-checked handle to an engine object. Reads as missing once the target is
// destroyed; never confuses a new object with a destroyed one at the same address.
#pragma once
#include <functional>
#include <type_traits>

#include "platform/core/object.h"

namespace engine {

template <class T> class Ref {
 public:
  using element_type = T;
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->GetHandle() : ObjectHandle{}) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& o) : Ref(o.Get()) {}

  T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }
  // Alive and not yet asked to be destroyed.
  bool IsAlive() const {
    T* p = Get();
    return p && !p->IsDestroyRequested();
  }
  bool operator==(const Ref& o) const { return handle_ == o.handle_; }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  ObjectHandle Handle() const { return handle_; }
  void PrefetchSlot() const { Object::PrefetchSlot(handle_); }
  void Reset() { handle_ = {}; }

 private:
  ObjectHandle handle_;
};

}  // namespace engine

template <class T> struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept {
    auto h = r.Handle();
    return (static_cast<size_t>(h.index) << 32) ^ h.generation;
  }
};
