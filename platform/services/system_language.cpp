/*
 * Maps a locale string such as "pt_BR.UTF-8" to a language value. SystemLanguageFromLocale cuts
 * off the suffix, splits the rest into lower-case parts and looks up the first part in a fixed
 * table. Chinese takes a separate path, because there the script or region decides between the two
 * written forms.
 */
#include "platform/services/system_language.h"

#include <cctype>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Code {
  std::string_view code;  // ISO 639 language code
  SystemLanguage language;
};

// Compared as whole strings with lower-cased input, so codes must be lower case here. Several
// codes may share a value, such as "iw" and "he"; a code that is not listed yields Unknown. "zh"
// is absent because it is handled before the lookup.
constexpr Code kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},        {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian},    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
};

// The first telling part wins, so a script beats the region that follows it: "zh_Hant_CN" gives
// Traditional, although "zh_CN" gives Simplified. The leading "zh" itself matches nothing, and on
// its own ends as plain Chinese.
SystemLanguage Chinese(const std::vector<std::string>& subtags) {
  for (const std::string& s : subtags) {
    if (s == "hans" || s == "cn" || s == "sg") return SystemLanguage::ChineseSimplified;
    if (s == "hant" || s == "tw" || s == "hk" || s == "mo") return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // Drop the encoding and modifier ("ru_RU.UTF-8", "sr_RS@latin"), then split at '_' or '-'.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Starts with one empty part, so front() below is valid even for an empty locale, which then
  // matches no code.
  std::vector<std::string> parts(1);
  for (char ch : locale) {
    if (ch == '_' || ch == '-') {
      parts.emplace_back();
    } else {
      // tolower needs an unsigned char value; a negative char would be undefined behavior.
      parts.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  const std::string& language = parts.front();
  if (language == "zh") return Chinese(parts);
  for (const Code& c : kCodes)
    if (c.code == language) return c.language;
  return SystemLanguage::Unknown;
}

}  // namespace engine
