/*
 * Decodes UTF-8 one code point per call, moving the caller's index at least one byte each time, so
 * a decoding loop ends even on malformed text.
 */
#include "platform/ui/internal/utf8.h"

namespace engine {

char32_t NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra <= 0 || i + extra >= s.size()) {
    ++i;
    return extra == 0 ? c : 0xFFFD;
  }
  // The mask strips the length bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
  char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Stops on the offending byte, so the next call reads it as a possible lead byte.
      i += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

}  // namespace engine
