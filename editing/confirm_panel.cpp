/*
 * Close deactivates the panel's object, which runs OnDisable and so empties the delete button's
 * listeners; the close listener, added in Start, stays.
 */
#include "editing/confirm_panel.h"

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ConfirmPanel);

void ConfirmPanel::Start() {
  if (Button* b = closeButton.Get()) b->onClick.Add(this, &ConfirmPanel::Close);
}

void ConfirmPanel::OnDisable() {
  if (Button* b = deleteButton.Get()) b->onClick.Clear();
}

void ConfirmPanel::Close() { gameObject()->SetActive(false); }

}  // namespace game
