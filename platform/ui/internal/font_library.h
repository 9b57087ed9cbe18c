// Fonts for the scripts the game's languages use, found at run time among the installed font packages
// (DejaVu, Noto) and opened through SDL2_ttf with HarfBuzz shaping. Each script has a list of candidate
// files tried in order; a script with no font logs once and draws nothing.
#pragma once
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontScript { Common, Arabic, Devanagari, Thai, Cjk, Count };

struct ScriptInfo {
  FontScript script = FontScript::Common;
  bool rightToLeft = false;
  // Line breaks are allowed before and after this character (Han, kana, CJK punctuation).
  bool breaksAround = false;
  // Spaces, digits and punctuation take the script of their neighbours.
  bool neutral = false;
};

ScriptInfo ClassifyCodepoint(char32_t cp);

class FontLibrary {
 public:
  // The font for a script at a pixel size (cached), or nullptr when none is installed.
  static TTF_Font* Get(FontScript script, int pixelSize, bool bold);
  // Chooses the regional Han forms: "zh-CN"/"zh-Hans" simplified, "zh-TW"/"zh-Hant" traditional,
  // "ko" Korean, anything else Japanese.
  static void SetLanguage(std::string_view code);
};

}  // namespace engine
