// Guid: a 128-bit identifier, written as 32 hexadecimal digits in groups with hyphens (8-4-4-4-12).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/game_namespace.h"
#include "platform/serial/serial_traits.h"

namespace game {

struct Guid {
  std::array<uint8_t, 16> bytes{};

  bool operator==(const Guid&) const = default;
  bool IsEmpty() const { return *this == Guid{}; }
  std::string ToString() const;
  // A random identifier (version 4).
  static Guid NewGuid();
  // Parses the hyphenated or plain 32-digit form; false (and out unchanged) when malformed.
  static bool TryParse(std::string_view text, Guid& out);
};

}  // namespace game

// Saved as its text; a malformed text reads as the empty identifier's default kept.
template <> struct engine::SerialTraits<game::Guid> {
  static void Write(const game::Guid& g, Json& j, const RefContext&) { j = g.ToString(); }
  static bool Read(game::Guid& g, const Json& j, const RefContext&) {
    return j.is_string() && game::Guid::TryParse(j.get<std::string>(), g);
  }
};
