/*
 * Splits marked-up text into runs of uniform style. The parser scans once, gathering plain
 * characters in a pending buffer; each recognised tag shape first flushes that buffer with the
 * style in force, then changes the style. Bold and italic are depth counters, while colour and
 * size are stacks with the base style at the bottom.
 */
#include "platform/ui/text_run.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
bool ParseHex(std::string_view hex, Color& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Six digits leave alpha at 255, fully opaque.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    char buf[3] = {hex[i * 2], hex[i * 2 + 1], 0};
    char* end = nullptr;
    v[i] = static_cast<unsigned>(std::strtoul(buf, &end, 16));
    // A character that is not a hex digit stops strtoul early, so end falls short of both digits.
    if (end != buf + 2) return false;
  }
  out = Color::FromRGBA8(v[0], v[1], v[2], v[3]);
  return true;
}

bool ParseColor(std::string_view s, Color& out) {
  // Strips one matching pair of quotes, so a quoted colour reads like a bare one.
  if (!s.empty() && s.front() == '"' && s.size() >= 2 && s.back() == '"') s = s.substr(1, s.size() - 2);
  if (!s.empty() && s.front() == '#') return ParseHex(s.substr(1), out);
  struct Named {
    std::string_view name;
    Color color;
  };
  static constexpr Named kNames[] = {
      {"white", Color::white()},   {"black", Color::black()},       {"red", Color::red()},
      {"green", Color::green()},   {"blue", {0, 0, 1, 1}},          {"yellow", Color::yellow()},
      {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  for (const Named& n : kNames)
    if (s == n.name) return out = n.color, true;
  return false;
}

struct Style {
  Color color;
  bool bold, italic;
  float size;
};
}  // namespace

std::vector<TextRun> ParseRichText(const std::string& text, const TextRun& base) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{base.color};
  std::vector<float> sizes{base.size};
  int bold = base.bold ? 1 : 0, italic = base.italic ? 1 : 0;
  std::string pending;
  auto flush = [&] {
    // Back-to-back tags therefore produce no empty runs.
    if (pending.empty()) return;
    runs.push_back({pending, colors.back(), bold > 0, italic > 0, sizes.back()});
    pending.clear();
  };
  for (size_t i = 0; i < text.size();) {
    size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string::npos;
    size_t nextOpen = text.find('<', i + 1);
    // A tag needs a '>' before the next '<' and a letter or slash right after its '<'. In "a < b"
    // the space fails this, so the character is kept as text.
    bool isTag = close != std::string::npos && (nextOpen == std::string::npos || nextOpen > close) && close > i + 1 &&
                 (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/');
    if (!isTag) {
      pending += text[i++];
      continue;
    }
    std::string_view tag(text.data() + i + 1, close - i - 1);
    i = close + 1;
    bool closing = tag.front() == '/';
    if (closing) tag.remove_prefix(1);
    size_t eq = tag.find('=');
    std::string_view name = tag.substr(0, eq), value = eq == std::string_view::npos ? "" : tag.substr(eq + 1);
    // Must come before the style changes, or text ahead of the tag would take the new style.
    flush();
    // Counting lets nested tags close one by one, and a stray closing tag cannot go below zero.
    if (name == "b") bold += closing ? (bold > 0 ? -1 : 0) : 1;
    else if (name == "i") italic += closing ? (italic > 0 ? -1 : 0) : 1;
    else if (name == "br") pending += '\n';
    else if (name == "color") {
      Color c;
      if (closing) {
        // The base entry is never popped, so back() stays valid in flush.
        if (colors.size() > 1) colors.pop_back();
      } else if (ParseColor(value, c)) colors.push_back(c);
    } else if (name == "size") {
      if (closing) {
        if (sizes.size() > 1) sizes.pop_back();
      } else if (!value.empty()) {
        float v = std::strtof(std::string(value).c_str(), nullptr);
        // Percentages refer to the base size, not the enclosing one: 150% of 14 is 21, even inside
        // another size tag.
        if (value.back() == '%') v = base.size * v / 100;
        // Also drops unreadable numbers, for which strtof returns 0.
        if (v > 0) sizes.push_back(v);
      }
    }
  }
  flush();
  return runs;
}

}  // namespace engine
