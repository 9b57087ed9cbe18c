// UTF-8 decoding for text layout; malformed bytes read as U+FFFD.
#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// Decodes the code point at s[i] and advances i past it.
char32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace engine
