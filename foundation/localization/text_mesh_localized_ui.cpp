/*
 * Writes a key's text into the RichText on the same object, with neither upper-casing nor font
 * size handling. Enabling subscribes to language changes and disabling unsubscribes; each change
 * runs Start again, which looks up both component and text afresh.
 */
#include "foundation/localization/text_mesh_localized_ui.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(TextMeshLocalizedUI);

void TextMeshLocalizedUI::Start() {
  textField = GetComponent<RichText>();
  if (!textField) {
    Log::Error("localisation: object '", name(), "' has no RichText for key '", localizedString.key, "'");
    return;
  }
  textField->text = localizedString.value();
}

void TextMeshLocalizedUI::OnEnable() {
  LocalizationSystem::LanguageChanged().Add(this, &TextMeshLocalizedUI::OnLanguageChanged);
  // Null until Start has found a RichText, so the first enabling only subscribes.
  if (textField) Start();  // the language may have changed while it was disabled
}

void TextMeshLocalizedUI::OnDisable() {
  LocalizationSystem::LanguageChanged().Remove(this, &TextMeshLocalizedUI::OnLanguageChanged);
}

}  // namespace game
