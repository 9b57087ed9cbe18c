/*
 * Turns taps into selection and an explosion into a wreck. A first tap sets clickedOnce and starts
 * a timer that clears it; a second tap within the window passes the gate and selects through the
 * VehicleEditing hooks. Loose parts share this gate and selection but bring their own flag and
 * highlight step.
 */
#include "vehicles/vehicle.h"

#include "foundation/utils/utils.h"
#include "platform/core/engine.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/serial/type_registry.h"
#include "vehicles/vehicle_editing.h"
#include "weapons/explosion_force.h"

namespace game {

ENGINE_REGISTER_COMPONENT(Vehicle);

namespace {
constexpr float kDoubleTapWindow = 0.5f;
}

Routine Vehicle::ClickTimer(bool& clickedOnce) {
  co_await WaitForSeconds(kDoubleTapWindow);
  clickedOnce = false;
}

bool Vehicle::SecondTap(Behaviour* owner, bool& clickedOnce) {
  if (clickedOnce) {
    // Cleared at once, so a third tap counts as a first one again.
    clickedOnce = false;
    return true;
  }
  clickedOnce = true;
  // The routine holds a reference to the flag, so the flag must outlive it.
  owner->StartRoutine(ClickTimer(clickedOnce));
  return false;
}

void Vehicle::SelectReadyMade(GameObject* go, const std::function<void()>& showHighlights) {
  const VehicleEditing& editing = VehicleEditing::Get();
  // Checked before hiding, so the old highlights stay when nothing can be selected.
  if (!editing.select) return;
  editing.hideHighlights();
  auto* renderer = go->GetComponentInChildren<SpriteRenderer>(true);
  editing.select(go, renderer ? renderer->sprite : nullptr, false);
  // After the selection: its listeners clear the old marks.
  showHighlights();
}

void Vehicle::OnSelect() {
  if (!SecondTap(this, clickedOnce)) return;
  GameObject* go = gameObject();
  SelectReadyMade(go, [go] {
    if (auto& show = VehicleEditing::Get().showVehicleHighlights) show(go);
  });
}

void Vehicle::OnMouseDown() {
  if (Utils::MouseOverUI()) return;
  OnSelect();
}

void Vehicle::OnDestroyByExplosion(float force) {
  const Vec3 centre = transform()->position();
  if (GameObject* w = wreck.Get()) {
    // Detached before the vehicle is deactivated and destroyed; as its child the wreck would go
    // with it.
    w->transform()->SetParent(nullptr, true);
    gameObject()->SetActive(false);
    w->SetActive(true);
    for (int i = 0; i < w->transform()->childCount(); ++i)
      if (auto* body = w->transform()->GetChild(i)->gameObject()->GetComponentInChildren<Rigidbody2D>())
        AddExplosionForce(body, force * 15, centre, 15);
    engine::Destroy(w, 7);
  }
  engine::Destroy(gameObject());
}

}  // namespace game
