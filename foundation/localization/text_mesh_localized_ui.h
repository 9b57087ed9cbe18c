// Fills the RichText on its object from a localised key when it starts, and again whenever the language
// changes while it is enabled (or when it is enabled again after a change).
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/localization/localization_system.h"
#include "foundation/localization/localized_string.h"
#include "platform/core/component.h"
#include "platform/ui/rich_text.h"

namespace game {

class TextMeshLocalizedUI : public Behaviour {
 public:
  RichText* textField = nullptr;  // the RichText on this object, found at Start
  LocalizedString localizedString;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  template <class V> void Visit(V& v) { v("LocalizedString", localizedString); }

 private:
  void OnLanguageChanged(LocalizationSystem::Language) { Start(); }
};

}  // namespace game
