// Animation: plays one named clip of local position, rotation and scale curves on its own transform,
// in scaled time. Curves without keys leave their channel alone.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/tween/transform_curves.h"

namespace engine {

struct AnimationClip : TransformCurves {
  std::string name;

  template <class V> void Visit(V& v) {
    v("name", name);
    TransformCurves::Visit(v);
  }
};

class Animation : public Behaviour {
 public:
  AnimationClip clip;
  bool playAutomatically = false;

  // Restarts the clip from its first frame and applies it at once.
  void Play();
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }

  void Start() override;
  void Update() override;

  template <class V> void Visit(V& v) {
    v("clip", clip);
    v("playAutomatically", playAutomatically);
  }

 private:
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
