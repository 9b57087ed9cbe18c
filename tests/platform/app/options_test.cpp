/*
 * Checks command-line parsing through Options::Parse, which takes the argument list and an error
 * string and returns a result that tests false on rejection. One test reads every field it checks
 * back from a full, valid command line. The other walks a table of bad ones, each of which must
 * fail and leave a message.
 */
#include <gtest/gtest.h>

#include "platform/app/options.h"

using engine::Options;

TEST(OptionsTest, ParsesEveryOption) {
  std::string error;
  auto o = Options::Parse(
      {"--headless", "--frames",        "120", "--fixed-frame-time", "0.016",  "--script",   "s.txt",  "--screenshot",
       "a.png",      "--screenshot-at", "30",  "--dump-state",       "d.json", "--data-dir", "/tmp/x", "--scene",
       "2",          "--lang",          "es",  "--window",           "800x600"},
      error);
  // Fatal on failure, because the checks below dereference the result.
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_FLOAT_EQ(o->fixedFrameTime, 0.016f);
  EXPECT_EQ(o->screenshotAt, 30);
  EXPECT_EQ(o->scene, 2);
  EXPECT_EQ(o->lang, "es");
  EXPECT_EQ(o->windowWidth, 800);
  EXPECT_EQ(o->windowHeight, 600);
}

TEST(OptionsTest, RejectsBadArguments) {
  // Covers a missing value, wrong types, numbers out of range, empty strings and an unknown
  // option. "nan" and "inf" are valid spellings for the standard float parsers, so they need a
  // refusal of their own, and 1e39 is above the float maximum of about 3.4e38. Both 10x10 and
  // 8193x600 are well formed, so window sizes are bounded from below and above.
  const std::vector<std::vector<std::string>> bad = {{"--frames"},
                                                     {"--frames", "x"},
                                                     {"--frames", "-1"},
                                                     {"--fixed-frame-time", "0"},
                                                     {"--window", "800"},
                                                     {"--window", "10x10"},
                                                     {"--scene", "two"},
                                                     {"--bogus"},
                                                     {"--fixed-frame-time", "nan"},
                                                     {"--fixed-frame-time", "inf"},
                                                     {"--fixed-frame-time", "-inf"},
                                                     {"--fixed-frame-time", "1e39"},
                                                     {"--data-dir", ""},
                                                     {"--script", ""},
                                                     {"--screenshot", ""},
                                                     {"--dump-state", ""},
                                                     {"--lang", ""},
                                                     {"--window", "8193x600"},
                                                     {"--window", "800x99999999999"},
                                                     {"--window", "100000x100000"}};
  for (const auto& args : bad) {
    // Fresh for each case, so a message left by an earlier case can't satisfy the check below.
    std::string error;
    EXPECT_FALSE(Options::Parse(args, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(error.empty());
  }
}
