/*
 * Converts identifiers between 16 bytes and hexadecimal text, and makes random ones. Byte 0 comes
 * first in the text and a byte's high digit precedes its low one, in writing and parsing alike.
 */
#include "foundation/stabbing/guid.h"

#include <random>

namespace game {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::string Guid::ToString() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) s += '-';
    s += kDigits[bytes[i] >> 4];
    s += kDigits[bytes[i] & 15];
  }
  return s;
}

Guid Guid::NewGuid() {
  static std::mt19937_64 generator{std::random_device{}()};
  Guid g;
  for (size_t i = 0; i < g.bytes.size(); i += 8) {
    uint64_t v = generator();
    for (size_t k = 0; k < 8; ++k) g.bytes[i + k] = static_cast<uint8_t>(v >> (k * 8));
  }
  // The high half of byte 6 becomes 4, the version, and the top two bits of byte 8 become binary
  // 10, the variant: 0xff turns into 0x4f and 0xbf.
  g.bytes[6] = static_cast<uint8_t>((g.bytes[6] & 0x0f) | 0x40);
  g.bytes[8] = static_cast<uint8_t>((g.bytes[8] & 0x3f) | 0x80);
  return g;
}

bool Guid::TryParse(std::string_view text, Guid& out) {
  Guid g;
  size_t digit = 0;
  for (char c : text) {
    // Hyphens are skipped wherever they stand; only the count of 32 digits is checked.
    if (c == '-') continue;
    int v = HexValue(c);
    if (v < 0 || digit >= 32) return false;
    g.bytes[digit / 2] = static_cast<uint8_t>(g.bytes[digit / 2] | (digit % 2 == 0 ? v << 4 : v));
    ++digit;
  }
  if (digit != 32) return false;
  out = g;
  return true;
}

}  // namespace game
