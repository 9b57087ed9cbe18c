// Parsing JSON text without exceptions. Every JSON reader of the game goes through ParseJson, so no
// document nested deeper than kMaxJsonDepth reaches code that recurses through it (copying, dumping,
// visiting): such a document is refused like any other damaged one.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/serial_traits.h"

namespace engine {

// Arrays and objects inside one another; the top-level value is level 1.
inline constexpr int kMaxJsonDepth = 256;

enum class JsonParseResult { Ok, Malformed, TooDeep };

// Parses text into out; on failure out is null. topLevelKeys, when given, receives the keys of a
// top-level object in text order (a repeated key is listed each time).
JsonParseResult ParseJson(std::string_view text, Json& out, std::vector<std::string>* topLevelKeys = nullptr);
// The reason, to follow a name in log lines: "is not valid JSON", "is nested deeper than 256 levels".
std::string Describe(JsonParseResult result);

}  // namespace engine
