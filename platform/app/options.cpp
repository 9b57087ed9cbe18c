/*
 * Turns the argument list into an Options value, or into a reason for refusing it. Parse fills a
 * local copy, so a refused command line leaves Current() untouched; Main stores the result there
 * only on success.
 */
#include "platform/app/options.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {
// The whole string must be a number: "12x", "" and "+5" are refused, "-5" is accepted and left to
// the caller's range check.
bool ToInt(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// Finite numbers only: "nan" and "inf" are refused.
bool ToFloat(const std::string& s, float& out) {
  // std::stof throws on text without a number and on values out of range; both become a plain
  // refusal.
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}
}  // namespace

const char* Options::Usage() {
  return "usage: sandbox [--headless] [--frames N] [--fixed-frame-time S] [--script FILE]\n"
         "               [--screenshot PATH] [--screenshot-at FRAME] [--dump-state PATH]\n"
         "               [--data-dir DIR] [--scene N] [--lang CODE] [--window WxH]";
}

Options& Options::Current() {
  static Options o;
  return o;
}

std::optional<Options> Options::Parse(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    auto fail = [&](const std::string& why) {
      error = why;
      return std::nullopt;
    };
    // Moves i onto the value, so the loop's own step then goes past it. The value is taken as it
    // stands, even if it looks like an option.
    auto next = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    if (a == "--headless") {
      o.headless = true;
      continue;
    }
    // Checked before a value is fetched, so a misspelt last argument is reported as unknown and
    // not as lacking a value.
    if (a != "--frames" && a != "--fixed-frame-time" && a != "--script" && a != "--screenshot" &&
        a != "--screenshot-at" && a != "--dump-state" && a != "--data-dir" && a != "--scene" && a != "--lang" &&
        a != "--window")
      return fail("unknown argument " + a);
    if (!next(v)) return fail(a + " needs a value");
    if (v.empty()) return fail(a + " needs a value, not an empty one");
    if (a == "--frames") {
      if (!ToInt(v, o.frames) || o.frames < 0) return fail("bad --frames " + v);
    } else if (a == "--fixed-frame-time") {
      if (!ToFloat(v, o.fixedFrameTime) || o.fixedFrameTime <= 0) return fail("bad --fixed-frame-time " + v);
    } else if (a == "--screenshot-at") {
      if (!ToInt(v, o.screenshotAt) || o.screenshotAt < 0) return fail("bad --screenshot-at " + v);
    } else if (a == "--scene") {
      if (!ToInt(v, o.scene) || o.scene < 0) return fail("bad --scene " + v);
    } else if (a == "--window") {
      // "1280x720" splits at index 4 into "1280" and "720"; "1280x" and "1280x720x2" fail in
      // ToInt.
      size_t x = v.find('x');
      if (x == std::string::npos || !ToInt(v.substr(0, x), o.windowWidth) || !ToInt(v.substr(x + 1), o.windowHeight) ||
          o.windowWidth < kMinWindowSize || o.windowHeight < kMinWindowSize || o.windowWidth > kMaxWindowSize ||
          o.windowHeight > kMaxWindowSize)
        return fail("bad --window " + v + " (expected WxH, each from " + std::to_string(kMinWindowSize) + " to " +
                    std::to_string(kMaxWindowSize) + ")");
    } else if (a == "--script") {
      o.script = v;
    } else if (a == "--screenshot") {
      o.screenshot = v;
    } else if (a == "--dump-state") {
      o.dumpState = v;
    } else if (a == "--data-dir") {
      o.dataDir = v;
    } else {
      // Only --lang is left here. A new option needs both the name check above and its own branch,
      // or its value would land in lang.
      o.lang = v;
    }
  }
  return o;
}

}  // namespace engine
