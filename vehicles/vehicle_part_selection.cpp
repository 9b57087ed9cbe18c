// Vehicle parts: the double tap that selects a built vehicle whole, then the tapped part alone.
#include "foundation/utils/utils.h"
#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "vehicles/vehicle_editing.h"
#include "vehicles/vehicle_part.h"

namespace game {

namespace {
constexpr float kDoubleTapWindow = 0.5f;

void ShowHighlight(const VehicleEditing& editing, const VehiclePart* part, bool show) {
  if (GameObject* highlight = part ? editing.highlightOf(part->gameObject()) : nullptr) highlight->SetActive(show);
}
}  // namespace

void VehiclePart::OnMouseDown() {
  if (Utils::MouseOverUI()) return;
  // Unscaled: the window works in build mode's pause. Selecting leaves it open.
  if (Time::unscaledTime > nextTimeToSelect) {
    nextTimeToSelect = Time::unscaledTime + kDoubleTapWindow;
    return;
  }
  const VehicleEditing& editing = VehicleEditing::Get();
  if (!editing.select) return;
  const auto setFirstSelect = [this](bool value) {
    firstSelect = value;
    for (const Ref<VehiclePart>& m : currentObject)
      if (m) m->firstSelect = value;
  };
  if (!editing.anySelected()) setFirstSelect(true);
  editing.hideHighlights();
  if (!editing.hasItem(gameObject())) {
    editing.select(gameObject(), nullptr, false);
    return;
  }
  // Highlights go on once the selection is made: its listeners clear the old marks.
  if (currentObject.size() > 1 && firstSelect) {
    setFirstSelect(false);
    editing.select(gameObject(), nullptr, true);
    for (const Ref<VehiclePart>& m : currentObject) ShowHighlight(editing, m.Get(), true);
    return;
  }
  for (const Ref<VehiclePart>& m : currentObject) ShowHighlight(editing, m.Get(), false);
  setFirstSelect(true);
  auto* renderer = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
  editing.select(gameObject(), renderer ? renderer->sprite : nullptr, false);
  ShowHighlight(editing, this, true);
}

}  // namespace game
