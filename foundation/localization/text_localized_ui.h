// Fills the Text on its object from a localised key when it starts, and again whenever the language
// changes while it is enabled (or when it is enabled again after a change). An empty result keeps the
// text empty and logs the object and key.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/localization/localization_system.h"
#include "foundation/localization/localized_string.h"
#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace game {

class TextLocalizedUI : public Behaviour {
 public:
  Text* textField = nullptr;  // the Text on this object, found at Start
  LocalizedString localizedString;
  bool useUpper = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void CheckFont();

  template <class V> void Visit(V& v) {
    v("LocalizedString", localizedString);
    v("useUpper", useUpper);
  }

 private:
  void OnLanguageChanged(LocalizationSystem::Language);
  int _fontSize = 0;  // the font size recorded at the first Start
};

}  // namespace game
