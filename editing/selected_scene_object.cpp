/*
 * Passes world clicks to the selected effect and lets effect tools reach the editing layer through
 * a shared hook table. Awake fills the table and OnDestroy empties it, but only for the holder
 * that filled it last.
 */
#include "editing/selected_scene_object.h"

#include "editing/camera_panning.h"
#include "editing/top_right_panel.h"
#include "foundation/utils/utils.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/serial/type_registry.h"
#include "weapons/special_effect_hooks.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectedSceneObject);

namespace {
CameraPanning* SandboxCamera() { return FindObjectOfType<CameraPanning>(); }
}  // namespace

void SelectedSceneObject::Awake() {
  installed_ = this;
  // The lambdas capture nothing and look up their target at each call, so a missing camera or
  // panel makes the call do nothing.
  SpecialEffectHooks::hooks = {
      .shakeCamera =
          [] {
            if (CameraPanning* cam = SandboxCamera()) cam->DoShake();
          },
      .disableEffects =
          [] {
            if (TopRightPanel* panel = TopRightPanel::Current()) panel->DisableEffects();
          },
      .clearPreview = [] { TopRightPanel::setSprite.Invoke(nullptr); },
  };
}

void SelectedSceneObject::OnDestroy() {
  // If a newer holder has installed its hooks, destroying this one must leave them in place.
  if (installed_.Get() != this) return;
  installed_.Reset();
  SpecialEffectHooks::hooks = {};
}

void SelectedSceneObject::Update() {
  if (!Selected) return;
  if (Input::GetMouseButtonDown(0)) {
    if (!Utils::MouseOverUI()) {
      Log::Debug("SelectedDown");
      Selected->OnClickDown();
    }
  }
  // The press may have let the selection go.
  if (Selected && Input::GetMouseButtonUp(0)) {
    Log::Debug("SelectedUp");
    Selected->OnClickUp();
  }
}

}  // namespace game
