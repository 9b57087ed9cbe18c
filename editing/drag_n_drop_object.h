// The component of a catalogue item's drag preview. While the preview follows the finger it shows the
// item's name on the scene's banner; Activate turns it into the real item under the scene registry.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/game_namespace.h"
#include "foundation/localization/localized_string.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace game {

class TutorialProgress;
class NameBanner;
class SceneObjectsContainer;

class DragNDropObject : public Behaviour {
 public:
  // The item template's asset path; cut to a resource path when the preview starts.
  std::string prefabPath;
  std::string previewObjectName;
  game::LocalizedString LocalizedString;
  std::string additionalString;
  float previewTransparency = 0.7f;
  Ref<Text> previewText;
  Ref<SceneObjectsContainer> sceneObjectsContainer;
  Ref<NameBanner> nameBanner;
  // Plays the placement sound; a child of the preview.
  Ref<AudioSource> audioSource;
  // One is chosen at random.
  std::vector<std::shared_ptr<AudioClip>> placementSound;
  Ref<TutorialProgress> interactiveTutorial;

  // Raised with each item created by Activate, after it was placed and registered.
  static inline Event<GameObject*> OnObjectSpawn;
  static inline const bool staticsReset_ = ResetOnEngineReset(OnObjectSpawn);

  // "Assets/Resources/Items/Crate.prefab" → "Items/Crate".
  static std::string ResourcePath(std::string assetPath);
  // The item's display name: localised name, a blank, additionalString.
  std::string DisplayName() const;

  // Creates the real item where the preview is, registers it as the registry's actual object, plays a
  // placement sound, raises OnObjectSpawn and destroys the preview. Returns the item, or nullptr when
  // the template is missing or the scene has no registry (the preview is removed in every case).
  GameObject* Activate();

  void Start() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) {
    v("prefabPath", prefabPath);
    v("LocalizedString", LocalizedString);
    v("additionalString", additionalString);
    v("previewTransparency", previewTransparency);
    v("audioSource", audioSource);
    v("placementSound", placementSound);
  }

 private:
  // Height of the drop, corrected for vehicles and for characters on the diggable ground.
  float SpawnHeight(const GameObject* prefab, Vec3 p) const;
  void Mirror(GameObject* item) const;
  void PlayPlacementSound() const;
};

}  // namespace game
