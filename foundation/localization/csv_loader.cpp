/*
 * Parses a text table into key-to-text maps, one for each requested column. LoadCsv fills csvFile
 * first; GetDictionaryValues then cuts it into lines, finds the columns in the header and walks
 * the rows once, cleaning only the cells it needs. The pieces in between are views into csvFile,
 * which must stay unchanged during the parse, while the finished maps own their strings.
 */
#include "foundation/localization/csv_loader.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/serial/resource.h"

namespace game {
namespace {

// Pieces of text between separators; empty pieces are kept.
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size())
    pieces.push_back(text.substr(start, at - start));
  pieces.push_back(text.substr(start));
  return pieces;
}

// Splits a row at each comma followed by an even number of quotes up to the end of the row.
void SplitRow(std::string_view row, char quote, std::vector<std::string_view>& fields) {
  fields.clear();
  // Holds the number of quotes still ahead; an odd number means the position is inside a quoted
  // cell. In "a","x,y" the count is 4: at the first comma 2 remain, so it splits, and at the comma
  // in x,y 1 remains, so it doesn't.
  size_t quotesAfter = static_cast<size_t>(std::count(row.begin(), row.end(), quote));
  size_t start = 0;
  for (size_t i = 0; i < row.size(); ++i) {
    if (row[i] == quote) {
      --quotesAfter;
    } else if (row[i] == ',' && quotesAfter % 2 == 0) {
      fields.push_back(row.substr(start, i - start));
      start = i + 1;
    }
  }
  fields.push_back(row.substr(start));
}

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The code point of the UTF-8 sequence s[at, at+length); 0xFFFFFFFF when malformed.
char32_t Decode(std::string_view s, size_t at, size_t length) {
  auto lead = static_cast<unsigned char>(s[at]);
  if (length == 1) return lead < 0x80 ? lead : 0xFFFFFFFF;
  // Keeps the payload bits of the lead byte. For C2 A0 the mask is 0x1F, giving 2, and the loop
  // makes (2 << 6) | 0x20 = 0xA0, a no-break space.
  char32_t c = lead & (0xFF >> (length + 1));
  for (size_t i = 1; i < length; ++i) {
    auto b = static_cast<unsigned char>(s[at + i]);
    if ((b & 0xC0) != 0x80) return 0xFFFFFFFF;
    c = (c << 6) | (b & 0x3F);
  }
  return c;
}

size_t LengthFromLead(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A continuation byte or invalid lead gives 0, which ends the trimming in both loops of
  // TrimWhiteSpace.
  return 0;
}

void TrimWhiteSpace(std::string_view& s) {
  while (!s.empty()) {
    size_t n = LengthFromLead(static_cast<unsigned char>(s.front()));
    if (n == 0 || n > s.size() || !IsWhiteSpace(Decode(s, 0, n))) break;
    s.remove_prefix(n);
  }
  while (!s.empty()) {
    size_t start = s.size() - 1;
    while (start > 0 && s.size() - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
    size_t n = s.size() - start;
    if (LengthFromLead(static_cast<unsigned char>(s[start])) != n || !IsWhiteSpace(Decode(s, start, n))) break;
    s.remove_suffix(n);
  }
}

// Leading spaces and quotes go, then surrounding white space, then trailing quotes.
std::string Clean(std::string_view field, char quote) {
  const char lead[] = {' ', quote, '\0'};
  size_t first = field.find_first_not_of(lead);
  field.remove_prefix(first == std::string_view::npos ? field.size() : first);
  // Must come before the trailing quotes are removed: a row ending in a carriage return leaves
  // Play"\r here, and the quote is last only once the \r is gone.
  TrimWhiteSpace(field);
  while (!field.empty() && field.back() == quote) field.remove_suffix(1);
  return std::string(field);
}

}  // namespace

bool CsvLoader::LoadCsv() {
  if (Resources::ReadText("Localize", csvFile)) return true;
  csvFile.clear();
  Log::Error("localisation: the text resource 'Localize' is missing; texts stay empty");
  return false;
}

size_t CsvLoader::ColumnOf(std::string_view header, std::string_view attributeId) const {
  // Cutting at "," leaves a quote on the first and last cells, so "key","en" becomes "key and en".
  // The search below therefore looks for the id inside a cell, and the leftmost match wins.
  auto cells = SplitAt(header, fieldSeparator[0]);
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i].find(attributeId) != std::string_view::npos) return i;
  return 0;
}

LocalizedMap CsvLoader::GetDictionaryValues(std::string_view attributeId) const {
  return std::move(GetDictionaryValues(std::vector<std::string_view>{attributeId}).front());
}

std::vector<LocalizedMap> CsvLoader::GetDictionaryValues(const std::vector<std::string_view>& attributeIds) const {
  std::vector<LocalizedMap> maps(attributeIds.size());
  // Lines are cut before quotes are considered, so a cell can't contain a line break. Empty text
  // still gives one empty line, which keeps lines[0] valid and the maps empty.
  auto lines = SplitAt(csvFile, std::string_view(&lineSeparator, 1));
  std::vector<size_t> columns;
  for (auto id : attributeIds) columns.push_back(ColumnOf(lines[0], id));
  std::vector<std::string_view> fields;
  for (size_t line = 1; line < lines.size(); ++line) {
    SplitRow(lines[line], surround, fields);
    std::string key;
    bool keyCleaned = false;
    for (size_t m = 0; m < maps.size(); ++m) {
      if (fields.size() <= columns[m]) continue;
      // The key is cleaned at most once per row, and not at all when the row is too short for
      // every requested column.
      if (!keyCleaned) key = Clean(fields[0], surround), keyCleaned = true;
      if (!maps[m].contains(key)) maps[m].emplace(key, Clean(fields[columns[m]], surround));
    }
  }
  return maps;
}

}  // namespace game
