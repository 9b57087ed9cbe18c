// A text held by its localisation key; its value is the key's text in the current language.
#pragma once
#include <string>

#include "foundation/game_namespace.h"

namespace game {

struct LocalizedString {
  std::string key;

  LocalizedString() = default;
  // Implicit, so a key can stand where a LocalizedString is expected.
  LocalizedString(std::string key) : key(std::move(key)) {}
  LocalizedString(const char* key) : key(key) {}

  // The text in the current language; empty when the table has none (an empty key is a data error).
  std::string value() const;

  template <class V> void Visit(V& v) { v("key", key); }
};

}  // namespace game
