// AudioListener: the ears of the scene. Spatial sounds attenuate by their distance (in x and y) from the
// first enabled listener, else from the main camera, else from the position set with SetPosition.
#pragma once
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class AudioListener final : public Behaviour {
 public:
  // Master gain of everything heard, 0..1.
  static inline float volume = 1;

  static Vec3 Position();
  // Used when there is neither a listener nor a camera.
  static void SetPosition(Vec3 p);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
