// How one field type is written to and read from JSON. Specialise SerialTraits<T> for new value types;
// records with a Visit method, enums, arithmetic types, strings, vectors, math types, Ref<T> and
// resource pointers are handled here.
#pragma once
#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/serial/json_number.h"
#include "platform/serial/resource.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;

// Maps objects to per-document ids while writing, and back while reading.
class RefContext {
 public:
  virtual ~RefContext() = default;
  // Writing: the document id of an object, or -1 when it is outside the document.
  virtual int64_t IdOf(const Object* o) const = 0;
  // Reading: the object with that document id, or nullptr.
  virtual Object* ObjectOf(int64_t id) const = 0;
  // A template root referenced by path (writing: its path or empty; reading: the loaded template).
  virtual std::string TemplatePathOf(const Object* o) const = 0;
  virtual Object* LoadTemplate(const std::string& path) const = 0;
};

template <class T, class = void> struct HasVisit : std::false_type {};

template <class T, class Enable = void> struct SerialTraits;

// Numbers follow JsonToNumber (json_number.h): out of range, not finite, or a fraction for an integer
// reads as the wrong type.
template <class T> struct SerialTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static void Write(const T& v, Json& j, const RefContext&) { j = v; }
  static bool Read(T& v, const Json& j, const RefContext&) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return false;
      v = j.get<bool>();
      return true;
    } else {
      return JsonToNumber(j, v);
    }
  }
};

template <class T> struct SerialTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static void Write(const T& v, Json& j, const RefContext&) { j = static_cast<std::underlying_type_t<T>>(v); }
  static bool Read(T& v, const Json& j, const RefContext&) {
    std::underlying_type_t<T> n{};
    if (!JsonToNumber(j, n)) return false;
    v = static_cast<T>(n);
    return true;
  }
};

template <> struct SerialTraits<std::string> {
  static void Write(const std::string& v, Json& j, const RefContext&) { j = v; }
  static bool Read(std::string& v, const Json& j, const RefContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
};

// Reads an array of exactly n (at most 4) numbers; out is left alone unless every one reads.
bool ReadFloats(const Json& j, float* out, size_t n);

template <> struct SerialTraits<Vec2> {
  static void Write(const Vec2& v, Json& j, const RefContext&) { j = Json::array({v.x, v.y}); }
  static bool Read(Vec2& v, const Json& j, const RefContext&) { return ReadFloats(j, &v.x, 2); }
};
template <> struct SerialTraits<Vec3> {
  static void Write(const Vec3& v, Json& j, const RefContext&) { j = Json::array({v.x, v.y, v.z}); }
  static bool Read(Vec3& v, const Json& j, const RefContext&) { return ReadFloats(j, &v.x, 3); }
};
template <> struct SerialTraits<Color> {
  static void Write(const Color& v, Json& j, const RefContext&) { j = Json::array({v.r, v.g, v.b, v.a}); }
  static bool Read(Color& v, const Json& j, const RefContext&) { return ReadFloats(j, &v.r, 4); }
};
template <> struct SerialTraits<Rect> {
  static void Write(const Rect& v, Json& j, const RefContext&) { j = Json::array({v.x, v.y, v.width, v.height}); }
  static bool Read(Rect& v, const Json& j, const RefContext&) { return ReadFloats(j, &v.x, 4); }
};

template <class T> struct SerialTraits<std::vector<T>> {
  static void Write(const std::vector<T>& v, Json& j, const RefContext& c) {
    j = Json::array();
    for (const auto& e : v) {
      Json item;
      SerialTraits<T>::Write(e, item, c);
      j.push_back(std::move(item));
    }
  }
  // Elements that do not read keep their default; a non-array leaves the vector unchanged.
  static bool Read(std::vector<T>& v, const Json& j, const RefContext& c) {
    if (!j.is_array()) return false;
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      T e{};  // read into a value: std::vector<bool> hands out proxies
      SerialTraits<T>::Read(e, j[i], c);
      out[i] = std::move(e);
    }
    v = std::move(out);
    return true;
  }
};

// References: {"ref": id} inside the document, {"template": path} for a template, null when missing.
template <class T> struct SerialTraits<Ref<T>> {
  static void Write(const Ref<T>& r, Json& j, const RefContext& c) {
    T* p = r.Get();
    if (!p) {
      j = nullptr;
      return;
    }
    int64_t id = c.IdOf(p);
    if (id >= 0) {
      j = Json{{"ref", id}};
      return;
    }
    std::string path = c.TemplatePathOf(p);
    j = path.empty() ? Json(nullptr) : Json{{"template", path}};
  }
  static bool Read(Ref<T>& r, const Json& j, const RefContext& c) {
    r = nullptr;
    if (j.is_object() && j.contains("ref") && j["ref"].is_number_integer()) {
      r = dynamic_cast<T*>(c.ObjectOf(j["ref"].get<int64_t>()));
      return true;
    }
    if (j.is_object() && j.contains("template") && j["template"].is_string()) {
      r = dynamic_cast<T*>(c.LoadTemplate(j["template"].get<std::string>()));
      return true;
    }
    return j.is_null();
  }
};

// Assets: their resource path.
template <class T> struct SerialTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Resource, T>>> {
  static void Write(const std::shared_ptr<T>& r, Json& j, const RefContext&) {
    j = (r && !r->resourcePath.empty()) ? Json(r->resourcePath) : Json(nullptr);
  }
  static bool Read(std::shared_ptr<T>& r, const Json& j, const RefContext&) {
    if (j.is_null()) {
      r = nullptr;
      return true;
    }
    if (!j.is_string()) return false;
    r = Resources::Load<T>(j.get<std::string>());
    return true;
  }
};

}  // namespace engine
