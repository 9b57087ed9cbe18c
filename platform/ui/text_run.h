// A stretch of text with one style, the input of text layout.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace engine {

struct TextRun {
  std::string text;
  Color color = Color::white();
  bool bold = false;
  bool italic = false;
  // Font size of the run in canvas units.
  float size = 14;
};

// Parses <b>, <i>, <color=#RRGGBB[AA]|name>, <size=N|N%>, <br> and their closing tags; other tags are
// removed, and text that only looks like a tag (no closing '>') stays as written.
std::vector<TextRun> ParseRichText(const std::string& text, const TextRun& base);

}  // namespace engine
