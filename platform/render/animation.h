// Animation: plays one named clip of local position, rotation and scale curves on its own transform,
// in scaled time. Curves without keys leave their channel alone.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/tween/animation_curve.h"

namespace engine {

struct AnimationClip {
  std::string name;
  AnimationCurve positionX, positionY, rotation, scaleX, scaleY;

  // Time of the last key over all curves, in seconds.
  float length() const;

  template <class V> void Visit(V& v) {
    v("name", name);
    v("positionX", positionX);
    v("positionY", positionY);
    v("rotation", rotation);
    v("scaleX", scaleX);
    v("scaleY", scaleY);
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
  void Sample(float t);

  float time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
