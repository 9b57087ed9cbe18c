/*
 * Checks the limits of JSON reading: how deeply a document may nest, and which numbers a C++ field
 * accepts. ParseJson gives a result code and fills the caller's value and, if asked, a list of
 * top-level keys; a refused document leaves both empty. JsonToNumber gives true or false and
 * writes the field only when it accepts the value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/serial/json_parse.h"
#include "platform/serial/json_number.h"

namespace engine {
namespace {

// Nested(2, '[', ']') gives [[1]]. An object level needs a key, so Nested(2, '{', '}') gives
// {"k":{"k":1}}.
std::string Nested(int levels, char open, char close, const std::string& inner = "1") {
  std::string s;
  for (int i = 0; i < levels; ++i) s += open == '{' ? std::string("{\"k\":") : std::string(1, open);
  s += inner;
  s.append(static_cast<size_t>(levels), close);
  return s;
}

TEST(JsonParseTest, RefusesDocumentsNestedTooDeeply) {
  struct Case {
    const char* what;
    std::string text;
    JsonParseResult want;
  };
  // The limit itself is allowed and one more level is not. An inner [] is a level of its own, so
  // kMaxJsonDepth brackets around it are one too many. The unclosed million brackets must give
  // TooDeep, not Malformed: the depth is refused before the missing ends are noticed.
  const std::vector<Case> cases = {
      {"arrays at the limit", Nested(kMaxJsonDepth, '[', ']'), JsonParseResult::Ok},
      {"objects at the limit", Nested(kMaxJsonDepth, '{', '}'), JsonParseResult::Ok},
      {"arrays one past", Nested(kMaxJsonDepth + 1, '[', ']'), JsonParseResult::TooDeep},
      {"objects one past", Nested(kMaxJsonDepth + 1, '{', '}'), JsonParseResult::TooDeep},
      {"an empty array one past", Nested(kMaxJsonDepth, '[', ']', "[]"), JsonParseResult::TooDeep},
      {"deep inside a wide document", "{\"a\":[1,2],\"b\":" + Nested(300, '[', ']') + "}", JsonParseResult::TooDeep},
      {"a million levels", Nested(1'000'000, '[', ']'), JsonParseResult::TooDeep},
      {"a million open brackets, never closed", std::string(1'000'000, '['), JsonParseResult::TooDeep},
      {"brackets inside strings do not count", "[\"" + std::string(1000, '[') + "\"]", JsonParseResult::Ok},
      {"truncated", "{\"a\":[1,", JsonParseResult::Malformed},
      {"empty", "", JsonParseResult::Malformed},
      {"trailing garbage", "{} x", JsonParseResult::Malformed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as a real value, so the null expected after a refusal must have been put there by
    // ParseJson.
    Json out = 5;
    EXPECT_EQ(ParseJson(c.text, out), c.want);
    if (c.want != JsonParseResult::Ok) {
      EXPECT_TRUE(out.is_null());
    } else {
      EXPECT_FALSE(out.is_discarded());
    }
  }
  // The message names the limit, 256.
  EXPECT_NE(Describe(JsonParseResult::TooDeep).find("256"), std::string::npos);
}

TEST(JsonParseTest, ListsTopLevelKeysInTextOrder) {
  Json out;
  std::vector<std::string> keys{"stale"};
  ASSERT_EQ(ParseJson(R"({"b":{"x":1},"a":[{"y":2}],"b":3})", out, &keys), JsonParseResult::Ok);
  // The repeated "b" is listed twice, though an object holds it once. The nested x and y are left
  // out, and "stale" shows that the list is replaced, not added to.
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "b"}));
  // 300 levels are past the limit, so the keys of the parse before must be cleared too.
  EXPECT_EQ(ParseJson(Nested(300, '{', '}'), out, &keys), JsonParseResult::TooDeep);
  EXPECT_TRUE(keys.empty());
}

// One rule for every number field: in range and finite, whole for integers, never rounded or clamped.
TEST(JsonNumberTest, ReadsOnlyValuesTheFieldCanHold) {
  struct Case {
    const char* json;
    bool asInt, asFloat, asByte, asInt64;
  };
  // 3.0 and 1e3 are whole, so integer fields take them. 256 is one past a byte, 2147483648 one
  // past an int, and 1e39 is beyond a float's largest value of about 3.4e38. 18446744073709551615
  // fits only an unsigned 64-bit integer; a plain cast to int64_t would turn it into -1.
  const std::vector<Case> cases = {
      {"7", true, true, true, true},
      {"-3", true, true, false, true},
      {"3.0", true, true, true, true},
      {"2.5", false, true, false, false},
      {"-0.5", false, true, false, false},
      {"1e3", true, true, false, true},
      {"255", true, true, true, true},
      {"256", true, true, false, true},
      {"2147483647", true, true, false, true},
      {"2147483648", false, true, false, true},
      {"-2147483649", false, true, false, true},
      {"1e20", false, true, false, false},
      {"9223372036854775807", false, true, false, true},
      {"18446744073709551615", false, true, false, false},
      {"9.3e18", false, true, false, false},
      {"1e39", false, false, false, false},
      {"-1e39", false, false, false, false},
      {"\"5\"", false, false, false, false},
      {"true", false, false, false, false},
      {"null", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const Json j = Json::parse(c.json);
    // No row holds 42, so a field still at 42 was not written.
    int i = 42;
    float f = 42;
    uint8_t b = 42;
    int64_t l = 42;
    EXPECT_EQ(JsonToNumber(j, i), c.asInt);
    EXPECT_EQ(JsonToNumber(j, f), c.asFloat);
    EXPECT_EQ(JsonToNumber(j, b), c.asByte);
    EXPECT_EQ(JsonToNumber(j, l), c.asInt64);
    if (c.asInt) {
      // A double holds each 32-bit integer exactly, so this comparison loses nothing, whether the
      // JSON was written as 3 or 3.0.
      EXPECT_EQ(static_cast<double>(i), j.get<double>());
    } else {
      EXPECT_EQ(i, 42) << "a refused value leaves the field alone";
    }
    if (!c.asFloat) {
      EXPECT_EQ(f, 42);
    }
  }
}

}  // namespace
}  // namespace engine
