/*
 * Writes the text for a key into the Text on the same object. Start does the whole job and is run
 * again by OnEnable and by the language handler, so it must stay repeatable. The subscription
 * lasts from OnEnable to OnDisable.
 */
#include "foundation/localization/text_localized_ui.h"

#include <cmath>

#include "foundation/localization/localization_system.h"
#include "foundation/localization/upper_case.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TextLocalizedUI);

void TextLocalizedUI::Start() {
  textField = GetComponent<Text>();
  if (!textField) {
    Log::Error("localisation: object '", name(), "' has no Text for key '", localizedString.key, "'");
    return;
  }
  // 0 means not yet recorded, so later runs keep the first size. lround takes halves away from
  // zero: 17.5 becomes 18.
  if (_fontSize == 0) _fontSize = static_cast<int>(std::lround(textField->fontSize));
  std::string value = localizedString.value();
  textField->text = useUpper ? ToUpperText(value) : value;
  CheckFont();
}

void TextLocalizedUI::OnEnable() {
  LocalizationSystem::LanguageChanged().Add(this, &TextLocalizedUI::OnLanguageChanged);
  // textField is still null at the first enabling, which therefore only subscribes.
  if (textField) Start();  // the language may have changed while it was disabled
}

void TextLocalizedUI::OnDisable() {
  LocalizationSystem::LanguageChanged().Remove(this, &TextLocalizedUI::OnLanguageChanged);
}

void TextLocalizedUI::OnLanguageChanged(LocalizationSystem::Language) { Start(); }

// Puts the recorded size back when there is text; an empty result leaves the size as it is.
void TextLocalizedUI::CheckFont() {
  if (!textField) return;
  if (!textField->text.empty()) {
    textField->fontSize = static_cast<float>(_fontSize);
  } else {
    Log::Error("Object <color=yellow>", name(), "</color> with text: <color=green>", localizedString.key, "</color>");
  }
}

}  // namespace game
