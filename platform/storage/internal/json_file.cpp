/*
 * Reads a file whole, parses it and accepts only a top-level object, turning each failure into a
 * status and, for most, a reason.
 */
#include "platform/storage/internal/json_file.h"

#include "platform/serial/json_parse.h"
#include "platform/serial/text_file.h"

namespace engine::detail {

JsonFileStatus ReadJsonObjectFile(const std::filesystem::path& path, Json& out, std::vector<std::string>* keys,
                                  std::string* why) {
  // Reset first, so that any result but Ok leaves an empty object and not the caller's old
  // content.
  out = Json::object();
  auto explain = [why](std::string reason, JsonFileStatus status) {
    if (why) *why = std::move(reason);
    return status;
  };
  std::string text;
  switch (const FileReadResult read = ReadWholeFile(path, text, kMaxJsonFileBytes)) {
    case FileReadResult::Ok: break;
    // No reason is set here: why keeps whatever the caller had in it.
    case FileReadResult::Missing: return JsonFileStatus::Missing;
    case FileReadResult::TooLarge: return explain(Describe(read, kMaxJsonFileBytes), JsonFileStatus::Damaged);
    case FileReadResult::NotRegular:
    case FileReadResult::Unreadable: return explain(Describe(read, kMaxJsonFileBytes), JsonFileStatus::Unreadable);
  }
  Json doc;
  const JsonParseResult parsed = ParseJson(text, doc, keys);
  if (parsed != JsonParseResult::Ok) return explain(Describe(parsed), JsonFileStatus::Damaged);
  if (!doc.is_object()) {
    // The parse may have filled keys already; they must not outlast the rejected document.
    if (keys) keys->clear();
    return explain("is not a JSON object", JsonFileStatus::Damaged);
  }
  out = std::move(doc);
  return JsonFileStatus::Ok;
}

}  // namespace engine::detail
