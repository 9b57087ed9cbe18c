#include "editing/bottom_left_panel.h"

#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BottomLeftPanel);

void BottomLeftPanel::OpenPanel() {
  opened = true;
  if (panel) panel->SetActive(true);
}

void BottomLeftPanel::ClosePanel() {
  opened = false;
  if (panel) panel->SetActive(false);
}

void BottomLeftPanel::ResetButtons() {
  for (const Ref<Image>& button : actionButtons)
    if (button) button->color = Color::white();
}

}  // namespace game
