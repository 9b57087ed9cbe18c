// The scene registry: parent of every spawned object, the spawn history that Undo walks back and the
// removed stack that Redo restores from, the actual and the selected object, and the lookup of
// physical items (bodies that can stab or be stabbed) by their transform. Reached through obj; the
// game's lower folders reach it as its SceneRegistry.
//
// Removed objects are kept inactive under a holder object outside the registry, so that saving the
// registry's children never brings them back.
#pragma once
#include <chrono>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "characters/player.h"
#include "foundation/game_namespace.h"
#include "foundation/registry/scene_registry.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace game {

class BottomLeftPanel;
class TutorialProgress;
class SelectedContainer;

class SceneObjectsContainer : public SceneRegistry {
  ENGINE_MESSAGES(SceneObjectsContainer, SceneRegistry, MessageHandler("Undo", &SceneObjectsContainer::Undo),
                  MessageHandler("Redo", &SceneObjectsContainer::Redo),
                  MessageHandler("DeleteActualObject", &SceneObjectsContainer::DeleteActualObject),
                  MessageHandler("ClearAll", &SceneObjectsContainer::ClearAll))

 public:
  using Clock = std::chrono::system_clock;

  // The registry of the loaded scene (found and cached on first use), or nullptr without one.
  static SceneObjectsContainer* obj();

  // Kept by the action bar's rotate-by-one-step command.
  bool selectedHaveTwoJoints = false;
  // Spawn history, oldest first; entries may be destroyed, readers test them.
  std::vector<Ref<GameObject>> addedObjects;
  // Removed stack, oldest first: inactive objects that Redo brings back.
  std::vector<Ref<GameObject>> deletedObjects;
  Ref<SelectedContainer> selectedContainer;
  Ref<BottomLeftPanel> bottomLeftPanel;
  // Members of each team in joining order; entries may be destroyed until pruned.
  std::vector<Ref<GameObject>> redTeamObjects, greenTeamObjects, yellowTeamObjects;
  uint32_t ignoreDuplicateLayers = 0;
  // Before this moment TryDeselect does nothing (wall clock).
  Clock::time_point lastSelectedTime{};
  Ref<TutorialProgress> interactiveTutorial;
  // The target of the action bar's single-object commands.
  Ref<GameObject> actualObject;
  // The effect tool in hand; while it is set, world drags, panning and box selection ignore touches.
  Ref<GameObject> actualSpecialEffect;

  // Raised with the new value at every set of the selected object, also with none.
  Event<GameObject*> OnSelectedObjectChanged;
  Event<> OnLockedIconSettingsChanged;

  GameObject* selectedObject() const { return _selectedObject.Get(); }
  // Moves the destroy hook to the new item, stamps lastSelectedTime, raises OnSelectedObjectChanged
  // and plays the selection haptic (not for none). Setting the same object again repeats every step.
  void SetSelectedObject(GameObject* value);
  // Clears the selection when the selected object still exists (its item's destroy hook).
  void ClearNullActual();

  // Appends the object to the spawn history unless it is already there.
  void AddObject(GameObject* o);
  // Makes the newest history entry the actual object.
  void SetLastObjectToActual();
  // Deselects, unless the selection changed less than 0.5 s ago (wall clock).
  void TryDeselect();
  // The first existing history entry carrying a T, or nullptr.
  template <class T> GameObject* GetFirstObject() const;
  // The body of a history entry's object; false (and value nullptr) when none.
  bool TryGetValue(const Transform* transform, Rigidbody2D*& value) const;
  std::vector<Ref<GameObject>>& GetAddedObject() { return addedObjects; }

  // Drops destroyed entries from the team lists, keeping the order of the rest.
  void ClearTeamLists();
  // ClearTeamLists, then removes go from every team list and lets it collide with its former mates.
  void ClearTeamsList(GameObject* go);
  // Every collider of the team's members and their active descendants, in member order; empty for
  // None or when the setting "FriendlyFire" is not 1.
  std::vector<Collider2D*> GetTeamColliders(Player::Team team);
  // The member list of a team, or nullptr for None.
  std::vector<Ref<GameObject>>* TeamList(Player::Team team);
  // Every member stops colliding with every other member of the team (reference-counted ignores,
  // released when a member leaves through ClearTeamsList).
  void DisableCollisionBetweenTeam(Player::Team team);

  // Moves an inactive copy of the object to the removed stack and destroys the object.
  void DeleteObject(GameObject* o);
  // Deletes the multi-selection, or else the actual object (HUD button).
  void DeleteActualObject();
  // Moves the newest history entry to the removed stack, inactive (HUD button).
  void Undo();
  // Brings the newest removed object back into the history, active (HUD button).
  void Redo();
  // Empties the scene after the interstitial request; inside the tutorial at once (HUD button).
  void ClearAll();
  // Destroys every placed and removed object, clears the selection and the liquid pool.
  void ClearAllNoAds();

  // The object that holds removed objects (created on first use; never under the registry).
  Transform* RemovedHolder();

  template <class V> void Visit(V& v) {
    v("ignoreDuplicateLayers", ignoreDuplicateLayers);
    v("selectedContainer", selectedContainer);
    v("bottomLeftPanel", bottomLeftPanel);
    v("parentModel", parentModel);
  }

  void ClearSelectionHighlights() override;
  bool SelectCharacterFromSegment(GameObject* character, std::shared_ptr<Sprite> image) override;
  void SelectCharacter(GameObject* character, std::shared_ptr<Sprite> image) override;
  void KeepRemoved(GameObject* removed) override;

  void Awake() override;
  void OnDestroy() override;

 private:
  // Makes the character the actual and the selected object and adds it to the spawn history.
  void MakeSelected(GameObject* character);
  // Deactivates the object and copies it under the holder; the copy goes on the removed stack.
  void RemoveWithCopy(GameObject* o);
  void ClearSelectionHighlight(GameObject* o);
  // Clear-all without the liquids: the objects, the vehicle parts, the action bar and the selection.
  void ClearObjects();
  static void ClearLiquids();

  // Two team mates and the collider pairs ignored for them.
  struct TeamIgnore {
    Ref<GameObject> a, b;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> colliders;
  };
  std::vector<TeamIgnore> teamIgnores_;
  // Releases the ignores of go's pairs (every pair with a destroyed member is forgotten too).
  void ReleaseTeamIgnores(const GameObject* go);

  Ref<GameObject> _selectedObject;
  Ref<GameObject> removedHolder_;
  // Where objects taken out by Undo stood, so Redo puts them back under the same parent.
  std::unordered_map<Ref<GameObject>, Ref<Transform>> removedParents_;
};

template <class T> GameObject* SceneObjectsContainer::GetFirstObject() const {
  for (const Ref<GameObject>& g : addedObjects)
    if (g && g->GetComponent<T>()) return g.Get();
  return nullptr;
}

}  // namespace game
