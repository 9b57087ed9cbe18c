/*
 * Feeds small tables to the loader and checks the key-to-text map it returns for a language
 * column. Each table is a header and a few rows, and the cases fix how fields are split, trimmed
 * and kept when rows are short, repeated or malformed. The last test checks that asking for
 * several columns at once gives the same maps as asking one by one.
 */
#include "foundation/localization/csv_loader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

// Column 0 holds the keys, column 1 "en" and column 2 "ru"; the rows below follow this order.
constexpr const char* kHeader = "\"key\",\"en\",\"ru\"\n";

struct Case {
  const char* name;
  std::string rows;
  const char* column;
  const char* key;
  std::optional<std::string> expected;  // nullopt: the key is absent from that column's map
};

TEST(CsvLoader, SplitsAndCleansFieldsLikeTheTableFormat) {
  // The splits fit one rule: a comma divides fields when an even number of quotes follows it. In
  // k,"x,y the first comma has one quote after it and stays in the text, while the second has none
  // and splits, giving key k,"x and value y.
  const Case cases[] = {
      {"quoted comma does not split", "\"greet\",\"Hi, you\",Привет\n", "en", "greet", "Hi, you"},
      {"unquoted text of the next column", "\"greet\",\"Hi, you\",Привет\n", "ru", "greet", "Привет"},
      {"doubled quotes stay, trailing quotes go", "\"q\",\"Say \"\"yes\"\" or \"\"no\"\"\",x\n", "en", "q",
       "Say \"\"yes\"\" or \"\"no"},
      {"first of two rows with one key wins (en)", "\"dup\",\"one\",\"один\"\n\"dup\",\"two\",\"два\"\n", "en", "dup",
       "one"},
      {"first of two rows with one key wins (ru)", "\"dup\",\"one\",\"один\"\n\"dup\",\"two\",\"два\"\n", "ru", "dup",
       "один"},
      {"unknown column reads column 0", "\"greet\",\"Hi\",\"Привет\"\n", "xx", "greet", "greet"},
      {"short row is kept where it reaches", "\"short\",\"only en\"\n", "en", "short", "only en"},
      {"short row is missing beyond its end", "\"short\",\"only en\"\n", "ru", "short", std::nullopt},
      {"carriage return and spaces are trimmed", "  \"k\" ,  \"v\"  \r\n", "en", "k", "v"},
      {"leading spaces and quotes go, inner spaces stay", " \"\" a b\" ,x\n", "en", "a b", "x"},
      {"unicode white space after the quotes is trimmed", "\"k\",\"v\"\xC2\xA0\n", "en", "k", "v"},
      {"unicode white space before a quote keeps it", "\"k\",\xE3\x80\x80\"v\"\n", "en", "k", "\"v"},
      {"odd quote count splits after the last quote", "k,\"x,y\n", "en", "k,\"x", "y"},
      {"empty fields keep their place", "\"k\",,\"ru text\"\n", "ru", "k", "ru text"},
      {"empty field is an empty text", "\"k\",,\"ru text\"\n", "en", "k", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CsvLoader loader;
    loader.csvFile = kHeader + c.rows;
    LocalizedMap map = loader.GetDictionaryValues(c.column);
    auto it = map.find(c.key);
    // An absent key and an empty text are different results: a row too short for the column gives
    // no entry, an empty field gives an entry with "".
    if (!c.expected) {
      EXPECT_EQ(it, map.end());
    } else {
      ASSERT_NE(it, map.end());
      EXPECT_EQ(it->second, *c.expected);
    }
  }
}

TEST(CsvLoader, HeaderOnlyOrNoTextGivesEmptyMaps) {
  // The empty text has no header either, so the column cannot be found, and the result is still an
  // empty map.
  for (const char* text : {"\"key\",\"en\",\"ru\"", "\"key\",\"en\",\"ru\"\n", ""}) {
    CsvLoader loader;
    loader.csvFile = text;
    EXPECT_TRUE(loader.GetDictionaryValues("en").empty()) << text;
  }
}

TEST(CsvLoader, OnePassMatchesOneColumnAtATime) {
  CsvLoader loader;
  // Row b has no "ru" field and the second a repeats a key, so "en" keeps a and b while "ru" keeps
  // a alone.
  loader.csvFile = std::string(kHeader).append("\"a\",\"A\",\"А\"\n\"b\",\"B\"\n\"a\",\"x\",\"y\"\n");
  // The maps come back in the order asked for, here "ru" before "en", not in the table's order.
  auto both = loader.GetDictionaryValues(std::vector<std::string_view>{"ru", "en"});
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0], loader.GetDictionaryValues("ru"));
  EXPECT_EQ(both[1], loader.GetDictionaryValues("en"));
  EXPECT_EQ(both[1].size(), 2u);
  EXPECT_EQ(both[0].size(), 1u);
}

}  // namespace
}  // namespace game
