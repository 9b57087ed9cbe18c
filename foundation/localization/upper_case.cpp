/*
 * Upper-cases UTF-8 by decoding one code point at a time, mapping it by range rules and encoding
 * the result again. A byte whose sequence fails the lead or continuation check is copied alone,
 * and decoding resumes at the next byte. Each code point maps to exactly one, so ß, whose capital
 * form is two letters, stays as it is.
 */
#include "foundation/localization/upper_case.h"

namespace game {
namespace {

char32_t UpperOf(char32_t c) {
  auto pairEvenUpper = [](char32_t x) { return (x & 1) ? x - 1 : x; };
  auto pairOddUpper = [](char32_t x) { return (x & 1) ? x : x - 1; };
  if (c >= 'a' && c <= 'z') return c - 32;
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : c - 32;
  if (c == 0xFF) return 0x178;
  if (c == 0x131) return 'I';
  // Capital and small letter are neighbours here with the capital on the even code: 0x101 becomes
  // 0x100, and 0x100 stays.
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return pairEvenUpper(c);
  // In these ranges the capital is the odd code: 0x13A becomes 0x139.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return pairOddUpper(c);
  if (c == 0x1A1 || c == 0x1B0) return c - 1;  // Vietnamese horn letters
  // Final sigma 0x3C2 shares the capital 0x3A3 with 0x3C3; subtracting 32 would give the
  // unassigned 0x3A2.
  if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return pairEvenUpper(c);
  // 0x1E96 to 0x1E9F don't follow the even and odd pairing, so they pass unchanged.
  if (c >= 0x1E00 && c <= 0x1EFF && !(c >= 0x1E96 && c <= 0x1E9F)) return pairEvenUpper(c);
  return c;
}

void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string ToUpperText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that can't start one.
    size_t n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    bool valid = n > 0 && i + n <= text.size();
    // Keeps the lead's payload bits. For 0xC3 0xA9 the mask is 0xFF >> 3 = 0x1F, which leaves 3;
    // the loop then makes (3 << 6) | 0x29 = 0xE9.
    char32_t c = valid ? static_cast<char32_t>(lead & (n == 1 ? 0x7F : 0xFF >> (n + 1))) : 0;
    for (size_t k = 1; valid && k < n; ++k) {
      auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) valid = false;
      c = (c << 6) | (b & 0x3F);
    }
    if (!valid) {
      out += text[i++];
      continue;
    }
    Append(out, UpperOf(c));
    i += n;
  }
  return out;
}

}  // namespace game
