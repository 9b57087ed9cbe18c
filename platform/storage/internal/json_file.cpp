#include "platform/storage/internal/json_file.h"

#include <fstream>
#include <sstream>

namespace engine::detail {

JsonFileStatus ReadJsonObjectFile(const std::filesystem::path& path, Json& out, std::vector<std::string>* keys) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return JsonFileStatus::Missing;
  std::ifstream in(path, std::ios::binary);
  if (!in) return JsonFileStatus::Unreadable;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return JsonFileStatus::Unreadable;

  std::vector<std::string> order;
  Json::parser_callback_t cb = [&order](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth == 1 && event == Json::parse_event_t::key && parsed.is_string())
      order.push_back(parsed.get<std::string>());
    return true;
  };
  out = Json::parse(text.str(), keys ? cb : nullptr, /*allow_exceptions=*/false);
  if (out.is_discarded() || !out.is_object()) {
    out = Json::object();
    return JsonFileStatus::Damaged;
  }
  if (keys) *keys = std::move(order);
  return JsonFileStatus::Ok;
}

}  // namespace engine::detail
