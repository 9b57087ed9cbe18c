#include "platform/serial/json_parse.h"

namespace engine {

JsonParseResult ParseJson(std::string_view text, Json& out, std::vector<std::string>* topLevelKeys) {
  bool tooDeep = false;
  // depth is the number of open arrays and objects around the event, so a new container at depth d is
  // level d + 1. Refused containers are discarded; the parser itself keeps its own stack, not recursion.
  Json::parser_callback_t check = [&](int depth, Json::parse_event_t event, Json& parsed) {
    using E = Json::parse_event_t;
    if ((event == E::object_start || event == E::array_start) && depth >= kMaxJsonDepth) {
      tooDeep = true;
      return false;
    }
    if (topLevelKeys && depth == 1 && event == E::key && parsed.is_string())
      topLevelKeys->push_back(parsed.get<std::string>());
    return true;
  };
  if (topLevelKeys) topLevelKeys->clear();
  out = Json::parse(text.begin(), text.end(), check, /*allow_exceptions=*/false);
  JsonParseResult result = tooDeep              ? JsonParseResult::TooDeep
                           : out.is_discarded() ? JsonParseResult::Malformed
                                                : JsonParseResult::Ok;
  if (result != JsonParseResult::Ok) {
    out = nullptr;
    if (topLevelKeys) topLevelKeys->clear();
  }
  return result;
}

std::string Describe(JsonParseResult result) {
  switch (result) {
    case JsonParseResult::Ok: return "is valid JSON";
    case JsonParseResult::Malformed: return "is not valid JSON";
    case JsonParseResult::TooDeep: {
      std::string text = "is nested deeper than ";
      text.append(std::to_string(kMaxJsonDepth)).append(" levels");
      return text;
    }
  }
  return {};
}

}  // namespace engine
