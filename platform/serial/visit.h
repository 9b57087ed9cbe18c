// The visitors that drive serialization. A saved type lists its fields once:
//
//   template <class V> void Visit(V& v) { Base::Visit(v); v("mass", mass); v("sprite", sprite); }
//
// The same list loads templates, writes and reads save files, and copies fields for Instantiate.
// A number field may name the range the engine accepts, checked where data enters:
//
//   v("drag", drag_, FieldRange::NonNegative());
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/serial/field_range.h"
#include "platform/serial/serial_traits.h"

namespace engine {

template <class T>
concept Visitable = requires(T& t, struct JsonWriteVisitor& w) {
  t.Visit(w);
};

template <class T> bool InRange(const T& v, FieldRange range) {
  if constexpr (std::is_same_v<T, Vec2>) return range.Holds(v.x) && range.Holds(v.y);
  else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) return range.Holds(static_cast<double>(v));
  else return true;
}

struct JsonWriteVisitor {
  Json& out;
  const RefContext& refs;
  template <class T> void operator()(std::string_view name, T& field);
  template <class T> void operator()(std::string_view name, T& field, FieldRange) { (*this)(name, field); }
};

struct JsonReadVisitor {
  const Json& in;
  const RefContext& refs;
  std::string_view owner;                    // type name, for log lines
  std::vector<std::string>* seen = nullptr;  // names visited (to report unknown fields)
  template <class T> void operator()(std::string_view name, T& field);
  template <class T> void operator()(std::string_view name, T& field, FieldRange range);
};

template <Visitable T> struct SerialTraits<T> {
  static void Write(const T& v, Json& j, const RefContext& c) {
    j = Json::object();
    JsonWriteVisitor w{j, c};
    const_cast<T&>(v).Visit(w);
  }
  static bool Read(T& v, const Json& j, const RefContext& c) {
    if (!j.is_object()) return false;
    JsonReadVisitor r{j, c, "record"};
    v.Visit(r);
    return true;
  }
};

template <class T> void JsonWriteVisitor::operator()(std::string_view name, T& field) {
  SerialTraits<T>::Write(field, out[std::string(name)], refs);
}

template <class T> void JsonReadVisitor::operator()(std::string_view name, T& field) {
  (*this)(name, field, FieldRange{});
}

template <class T> void JsonReadVisitor::operator()(std::string_view name, T& field, FieldRange range) {
  if (seen) seen->emplace_back(name);
  auto it = in.find(std::string(name));
  if (it == in.end()) return;
  T value = field;
  if (!SerialTraits<T>::Read(value, *it, refs)) {
    Log::Warning("field '", name, "' of ", owner, " has the wrong type or a number it cannot hold; default kept");
  } else if (!InRange(value, range)) {
    constexpr double kOpen = std::numeric_limits<double>::max();
    if (range.max == kOpen) Log::Warning("field '", name, "' of ", owner, " is below ", range.min, "; default kept");
    else if (range.min == -kOpen)
      Log::Warning("field '", name, "' of ", owner, " is above ", range.max, "; default kept");
    else
      Log::Warning("field '", name, "' of ", owner, " lies outside [", range.min, ", ", range.max, "]; default kept");
  } else {
    field = std::move(value);
  }
}

// ---- cloning: fields are copied positionally, then references into the copied tree are remapped ----

struct CloneCollectVisitor {
  std::vector<const void*> fields;
  template <class T> void operator()(std::string_view, T& field, FieldRange = {}) { fields.push_back(&field); }
};

struct CloneApplyVisitor {
  const std::vector<const void*>& fields;
  size_t next = 0;
  template <class T> void operator()(std::string_view, T& field, FieldRange = {}) {
    if (next < fields.size()) field = *static_cast<const T*>(fields[next]);
    ++next;
  }
};

// Maps objects of the source tree to their copies.
using CloneMap = std::unordered_map<const Object*, Object*>;

template <class T, class = void> struct RemapTraits {
  static void Remap(T&, const CloneMap&) {}
};

struct RemapVisitor {
  const CloneMap& map;
  template <class T> void operator()(std::string_view, T& field, FieldRange = {}) { RemapTraits<T>::Remap(field, map); }
};

template <class T> struct RemapTraits<Ref<T>> {
  static void Remap(Ref<T>& r, const CloneMap& map) {
    auto it = map.find(r.Get());
    if (it != map.end()) r = dynamic_cast<T*>(it->second);
  }
};
template <class T> struct RemapTraits<std::vector<T>> {
  static void Remap(std::vector<T>& v, const CloneMap& map) {
    for (auto& e : v) RemapTraits<T>::Remap(e, map);
  }
};
// Bits hold no references (and std::vector<bool> hands out proxies).
template <> struct RemapTraits<std::vector<bool>> {
  static void Remap(std::vector<bool>&, const CloneMap&) {}
};
template <Visitable T> struct RemapTraits<T> {
  static void Remap(T& v, const CloneMap& map) {
    RemapVisitor r{map};
    v.Visit(r);
  }
};

}  // namespace engine
