/*
 * Wires each button that is present to its own index, then repaints the whole row on a choice.
 */
#include "editing/size_panel.h"

#include "platform/serial/type_registry.h"
#include "platform/ui/image.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SizePanel);

void SizePanel::Start() {
  for (size_t i = 0; i < buttons.size(); ++i)
    if (Button* b = buttons[i].Get())
      bound_.emplace_back(b, b->onClick.Add([this, i] { Choose(static_cast<int>(i)); }));
}

void SizePanel::OnDestroy() {
  // The stored tokens identify the lambdas for removal; buttons already destroyed are skipped.
  for (auto& [button, token] : bound_)
    if (Button* b = button.Get()) b->onClick.Remove(token);
  bound_.clear();
}

void SizePanel::Choose(int index) {
  if (index < 0 || index >= static_cast<int>(buttons.size())) return;
  // A missing button keeps its index, so the sizes of the others don't shift.
  for (size_t i = 0; i < buttons.size(); ++i) {
    Button* b = buttons[i].Get();
    Image* image = b ? b->GetComponent<Image>() : nullptr;
    if (image) image->sprite = static_cast<int>(i) == index ? selectedImage : defaultImage;
  }
  mapSize = index;
}

}  // namespace game
