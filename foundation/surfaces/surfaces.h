// The impact table: surface tags to impact types (an effect and a clip list), with a default for tags
// the list lacks. Loaded from JSON ("Surfaces/Surfaces").
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/surfaces/play_audio_effect.h"
#include "foundation/surfaces/spawn_object_effect.h"

namespace game {

class Surfaces : public Resource {
 public:
  struct ImpactType {
    std::string Tag;
    std::shared_ptr<game::SpawnObjectEffect> SpawnObjectEffect;  // may be missing
    std::shared_ptr<PlayAudioEffect> playAudioEffect;

    template <class V> void Visit(V& v) {
      v("Tag", Tag);
      v("SpawnObjectEffect", SpawnObjectEffect);
      v("playAudioEffect", playAudioEffect);
    }
  };

  std::vector<ImpactType> ImpactTypes;
  ImpactType Default;

  // The first impact type with exactly this tag, else Default.
  const ImpactType& GetHitEffect(const std::string& tag) const;

  template <class V> void Visit(V& v) {
    v("ImpactTypes", ImpactTypes);
    v("Default", Default);
  }
};

}  // namespace game
