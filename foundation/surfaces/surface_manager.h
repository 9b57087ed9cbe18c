// SurfaceManager: the scene's impact service: the pooled effect and a clip of the hit object's surface.
// The surface tag is the Tag of the object's Surface component, else the object's own tag.
#pragma once
#include <memory>
#include <string>

#include "foundation/surfaces/surfaces.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"

namespace game {

class SurfaceManager : public Behaviour {
 public:
  // The last impact service that woke, or nullptr.
  static SurfaceManager* Current();
  static std::string SurfaceTagOf(const GameObject* g);

  std::shared_ptr<game::Surfaces> Surfaces;

  void HandleImpact(GameObject* hitObject, Vec3 hitPoint);
  // As HandleImpact, with the effect turned along the direction from the object toward the hit point.
  void HandleImpactRotateToSource(GameObject* hitObject, Vec3 hitPoint);
  // As HandleImpact, with the effect's particle size from the speed and a clip of the speed's band.
  void HandleImpactVelocity(GameObject* hitObject, Vec3 hitPoint, float velocity);

  void Awake() override;

  template <class V> void Visit(V& v) { v("Surfaces", Surfaces); }

 private:
  // The impact type of the object's surface, or nullptr without a table.
  const game::Surfaces::ImpactType* TypeOf(const GameObject* g) const;
  GameObject* ShowEffect(const game::Surfaces::ImpactType& type, Vec3 hitPoint);
  static Ref<SurfaceManager> current_;
  static inline const bool staticsReset_ = ResetOnEngineReset(current_);
};

}  // namespace game
