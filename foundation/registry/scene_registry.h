// SceneRegistry: what the game's lower folders use of the scene registry (the editor's
// SceneObjectsContainer derives from it): the parent of spawned objects, the lookup of physical items
// by transform, the vehicle group parent, the HP-bar setting signal and the selection of a character.
// Reached through Current; a scene without an editor has none.
#pragma once
#include <memory>
#include <unordered_map>

#include "foundation/game_namespace.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"

namespace game {

class PhysicalItem;

class SceneRegistry : public Behaviour {
 public:
  // The registry of the loaded scene (found and cached on first use), or nullptr without one.
  static SceneRegistry* Current();

  // Every enabled PhysicalItem by its transform; items add themselves when enabled, remove when disabled.
  std::unordered_map<Ref<Transform>, Ref<PhysicalItem>> PhysicalObjectsInWorld;
  // Template of the parent a newly connected vehicle group is put under.
  Ref<GameObject> parentModel;
  // Raised when the health-bar setting changes.
  Event<> OnHPBarSettingsChanged;

  // Takes the selection highlight off every spawned object and character.
  virtual void ClearSelectionHighlights() = 0;
  // A character picked by a double tap on one of its segments: its picture (when it has one) in the
  // preview, selected and highlighted, with the action bar open. False when it cannot be selected.
  virtual bool SelectCharacterFromSegment(GameObject* character, std::shared_ptr<Sprite> image) = 0;
  // A character picked by a double tap on its whole-body collider while the world is paused.
  virtual void SelectCharacter(GameObject* character, std::shared_ptr<Sprite> image) = 0;
  // Puts an object taken out of the scene where it stands (already or soon inactive) on the removed
  // stack: redo shows it again, clear-all destroys it.
  virtual void KeepRemoved(GameObject* removed) = 0;

  // The first registry to wake becomes Current; it stops being Current when destroyed.
  void Awake() override;
  void OnDestroy() override;

 private:
  static Ref<SceneRegistry> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
};

}  // namespace game
