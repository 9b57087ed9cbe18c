/*
 * Listens to the log while enabled and opens a panel on an error.
 */
#include "editing/error_panel.h"

#include "platform/core/log.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ErrorPanel);

void ErrorPanel::Awake() {
  Close();
  gameObject()->dontDestroyOnLoad = true;
}

void ErrorPanel::OnEnable() {
  // The callback captures this, so OnDisable has to unsubscribe it. A token of -1 means no
  // subscription; 0 is a valid one.
  logToken_ = Log::Subscribe([this](LogType type, std::string_view) {
    if (type != LogType::Error) return;
    if (GameObject* panel = errorPanel.Get()) panel->SetActive(true);
  });
}

void ErrorPanel::OnDisable() {
  if (logToken_ >= 0) Log::Unsubscribe(logToken_);
  logToken_ = -1;
}

void ErrorPanel::Close() {
  if (GameObject* panel = errorPanel.Get()) panel->SetActive(false);
}

}  // namespace game
