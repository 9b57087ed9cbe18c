// Reads the "Localize" table: a header of quoted column keys ("key","en","ru",...) and one row per text key.
#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/game_namespace.h"

namespace game {

struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
// Text key → text; looked up by string_view without a copy.
using LocalizedMap = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

class CsvLoader {
 public:
  std::string csvFile;
  char lineSeparator = '\n';
  char surround = '"';
  std::string fieldSeparator[1] = {"\",\""};

  // Loads the text resource "Localize" into csvFile; false (and a log line) when it is missing.
  bool LoadCsv();
  // Key → text of the first header cell containing attributeId (column 0 when none does).
  // Rows are split at commas outside quotes; the first row of a key wins; rows too short are skipped.
  LocalizedMap GetDictionaryValues(std::string_view attributeId) const;
  // The same for several column keys in one pass over the rows; one map per key, in order.
  std::vector<LocalizedMap> GetDictionaryValues(const std::vector<std::string_view>& attributeIds) const;

 private:
  size_t ColumnOf(std::string_view header, std::string_view attributeId) const;
};

}  // namespace game
