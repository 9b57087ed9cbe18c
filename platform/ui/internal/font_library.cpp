/*
 * Maps characters to scripts and scripts to open SDL_ttf fonts. FontLibrary::Get looks in a cache
 * first and otherwise tries the script's candidate files against an index of installed fonts. The
 * cache owns the fonts, so callers must not close them. The Han face is a global setting that is
 * part of the cache key for CJK, which lets the language change while fonts opened earlier stay
 * valid.
 */
#include "platform/ui/internal/font_library.h"

#include <SDL_ttf.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

struct Candidate {
  const char* regular;
  const char* bold;  // nullptr: the regular face drawn with the bold style
  long face;         // face index inside a collection; -1 follows the Han language setting
};

// The rows must stay in the order of FontScript, whose value is the index; within a row the first
// file that is installed and opens wins.
const std::vector<Candidate>& CandidatesOf(FontScript s) {
  static const std::array<std::vector<Candidate>, static_cast<size_t>(FontScript::Count)> table{{
      {{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0}, {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0}},
      {{"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", 0},
       {"NotoNaskhArabic-Regular.ttf", "NotoNaskhArabic-Bold.ttf", 0},
       {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0}},
      {{"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", 0},
       {"NotoSerifDevanagari-Regular.ttf", nullptr, 0}},
      {{"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0}, {"NotoLoopedThai-Regular.ttf", nullptr, 0}},
      {{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", -1}, {"DroidSansFallbackFull.ttf", nullptr, 0}},
  }};
  return table[static_cast<size_t>(s)];
}

long hanFace = 0;  // NotoSansCJK: 0 JP, 1 KR, 2 SC, 3 TC

// File name → path of every font under the usual folders, found once.
const std::map<std::string, std::string>& InstalledFonts() {
  static const std::map<std::string, std::string> files = [] {
    std::map<std::string, std::string> out;
    std::vector<fs::path> roots{"/usr/share/fonts", "/usr/local/share/fonts"};
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) roots.emplace_back(fs::path(xdg) / "fonts");
    if (const char* home = std::getenv("HOME")) roots.emplace_back(fs::path(home) / ".local/share/fonts");
    for (const fs::path& root : roots) {
      std::error_code ec;
      // The error code overloads do not throw: a folder that does not exist is passed over, and an
      // error while advancing ends the scan of that root. emplace keeps the first path found for a
      // file name, so the system folders win over the user's.
      for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) out.emplace(it->path().filename().string(), it->path().string());
    }
    return out;
  }();
  return files;
}

// Key: script, pixel size, bold, face. A null font records a failed search.
struct Opened {
  std::map<std::tuple<int, int, bool, long>, TTF_Font*> fonts;
  std::array<bool, static_cast<size_t>(FontScript::Count)> missingLogged{};
  ~Opened() {
    // This runs at program exit, possibly after SDL_ttf was shut down, when closing a font is no
    // longer valid.
    if (TTF_WasInit())
      for (auto& [key, f] : fonts)
        if (f) TTF_CloseFont(f);
  }
};
Opened& Cache() {
  static Opened cache;
  return cache;
}

const char* ScriptTag(FontScript s) {
  switch (s) {
    case FontScript::Arabic: return "Arab";
    case FontScript::Devanagari: return "Deva";
    case FontScript::Thai: return "Thai";
    case FontScript::Cjk: return "Hani";
    default: return "Latn";
  }
}

TTF_Font* Open(FontScript script, int size, bool bold) {
  for (const Candidate& c : CandidatesOf(script)) {
    const auto& files = InstalledFonts();
    // A candidate without an installed bold file falls back to its regular file with the bold
    // style. This comes before the next candidate, so bold text keeps the same family where it
    // can.
    auto it = bold && c.bold ? files.find(c.bold) : files.end();
    bool styleBold = bold && it == files.end();
    if (it == files.end()) it = files.find(c.regular);
    if (it == files.end()) continue;
    TTF_Font* f = TTF_OpenFontIndex(it->second.c_str(), size, c.face < 0 ? hanFace : c.face);
    if (!f) {
      Log::Warning("font ", it->second, " could not open: ", TTF_GetError());
      continue;
    }
    if (styleBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // Script and direction are fixed on the font once, for shaping; each script has its own cache
    // entry, so they never need switching.
    TTF_SetFontScriptName(f, ScriptTag(script));
    TTF_SetFontDirection(f, script == FontScript::Arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    return f;
  }
  return nullptr;
}
}  // namespace

ScriptInfo ClassifyCodepoint(char32_t cp) {
  auto in = [cp](char32_t a, char32_t b) { return cp >= a && cp <= b; };
  if (in(0x0600, 0x06FF) || in(0x0750, 0x077F) || in(0x08A0, 0x08FF) || in(0xFB50, 0xFDFF) || in(0xFE70, 0xFEFF))
    return {FontScript::Arabic, true, false, false};
  if (in(0x0900, 0x097F) || in(0xA8E0, 0xA8FF)) return {FontScript::Devanagari, false, false, false};
  if (in(0x0E00, 0x0E7F)) return {FontScript::Thai, false, false, false};
  // Korean letters use the CJK fonts but set no breaksAround, so Korean text wraps at spaces,
  // unlike Han and kana below.
  if (in(0x1100, 0x11FF) || in(0x3130, 0x318F) || in(0xAC00, 0xD7AF)) return {FontScript::Cjk, false, false, false};
  if (in(0x2E80, 0x2FDF) || in(0x3000, 0x303F) || in(0x3040, 0x30FF) || in(0x31F0, 0x31FF) || in(0x3400, 0x4DBF) ||
      in(0x4E00, 0x9FFF) || in(0xF900, 0xFAFF) || in(0xFF00, 0xFFEF))
    return {FontScript::Cjk, false, true, false};
  // Digits stay left to right inside right-to-left text, so they are not neutral.
  bool asciiNeutral = cp < 0x80 && !((cp | 0x20) >= 'a' && (cp | 0x20) <= 'z') && !(cp >= '0' && cp <= '9');
  // General punctuation and the no-break space count as neutral too. In the ASCII test, cp | 0x20
  // folds case: 'A' (0x41) becomes 'a' (0x61), while '[' (0x5B) becomes 0x7B, beyond 'z', and
  // stays neutral.
  bool punctuation = in(0x2000, 0x206F) || cp == 0xA0;
  return {FontScript::Common, false, false, asciiNeutral || punctuation};
}

TTF_Font* FontLibrary::Get(FontScript script, int pixelSize, bool bold) {
  // Starts SDL_ttf on first use. A failure is logged once but not cached, so later calls try
  // again.
  if (!TTF_WasInit() && TTF_Init() != 0) {
    static bool logged = false;
    if (!logged) Log::Error("text: SDL_ttf could not start: ", TTF_GetError());
    logged = true;
    return nullptr;
  }
  Opened& cache = Cache();
  long face = script == FontScript::Cjk ? hanFace : 0;
  auto key = std::make_tuple(static_cast<int>(script), pixelSize, bold, face);
  auto it = cache.fonts.find(key);
  if (it != cache.fonts.end()) return it->second;
  TTF_Font* f = Open(script, pixelSize, bold);
  auto& logged = cache.missingLogged[static_cast<size_t>(script)];
  if (!f && !logged) {
    Log::Error("text: no installed font for script ", ScriptTag(script), "; its text is not drawn");
    logged = true;
  }
  // Failures are stored as well, so a missing font does not cost a new search on each call.
  cache.fonts.emplace(key, f);
  return f;
}

void FontLibrary::SetLanguage(std::string_view code) {
  auto starts = [&](std::string_view p) { return code.substr(0, p.size()) == p; };
  // The traditional codes must be tested before the plain "zh" prefix, which matches them too.
  if (starts("zh-TW") || starts("zh-Hant") || starts("zh-HK")) hanFace = 3;
  else if (starts("zh")) hanFace = 2;
  else if (starts("ko")) hanFace = 1;
  else hanFace = 0;
}

}  // namespace engine
