// Animator: plays one named state at a time. A state is a clip of tracks; each track keys the local
// position, rotation and scale, and the sprite, of one transform at or under the animator's object.
// States come from template data; time is scaled game time (pause stops it, slow motion slows it).
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/sprite.h"
#include "platform/tween/transform_curves.h"

namespace engine {

// A sprite shown from time (seconds) until the next key.
struct SpriteKey {
  float time = 0;
  std::shared_ptr<Sprite> sprite;

  template <class V> void Visit(V& v) {
    v("time", time);
    v("sprite", sprite);
  }
};

struct AnimatorTrack : TransformCurves {
  // Slash-separated child names from the animator's object; empty: the object itself.
  std::string path;
  // Step keys in time order for the target's SpriteRenderer; none leaves its sprite alone.
  std::vector<SpriteKey> sprites;

  // Last key over the curves and sprite keys, in seconds.
  float length() const;

  template <class V> void Visit(V& v) {
    v("path", path);
    TransformCurves::Visit(v);
    v("sprites", sprites);
  }
};

struct AnimatorState {
  std::string name;
  std::vector<AnimatorTrack> tracks;
  bool loop = false;
  float speed = 1;  // multiplies the animator's speed; 0 or below holds the frame

  // The clip's length: the last key of any track, in seconds.
  float length() const;

  template <class V> void Visit(V& v) {
    v("name", name);
    v("tracks", tracks);
    v("loop", loop);
    v("speed", speed);
  }
};

class Animator : public Behaviour {
 public:
  std::vector<AnimatorState> states;
  std::string defaultState;  // played at Start when set
  float speed = 1;           // playback rate of every state

  // Switches to the named state and applies its first frame (or normalizedTime, 0..1, of its length) at
  // once. Without normalizedTime, a state that is already playing goes on undisturbed. An unknown name
  // logs a warning, keeps the current state and returns false.
  bool Play(std::string_view state, float normalizedTime = -1);
  // The state last played; empty before the first Play.
  const std::string& currentState() const;
  // Elapsed time of the current state over its length (a looping state wraps to 0..1).
  float normalizedTime() const;
  // False before the first Play and once a non-looping state has reached its last key.
  bool isPlaying() const { return playing_; }

  void Start() override;
  void Update() override;

  template <class V> void Visit(V& v) {
    v("states", states);
    v("defaultState", defaultState);
    v("speed", speed);
  }

 private:
  const AnimatorState* Current() const;
  void Apply();

  int current_ = -1;
  float time_ = 0;
  bool playing_ = false;
  std::vector<Ref<Transform>> targets_;  // per track of the current state; missing: skipped
};

}  // namespace engine
