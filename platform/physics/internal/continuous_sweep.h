// Continuous collision for the bodies that need it. Box2D's own time-of-impact pass is off: it sweeps
// every body against static shapes and rescans all contacts after each impact, which makes piles of
// touching bodies cost many times a standing crowd. Instead each continuous body's motion over the step
// is swept against the shapes around its path, and any other body that moved farther in the step than
// discrete stepping keeps safe is swept against static and kinematic shapes (as Box2D did); a body that
// passed into a shape goes back to the first touch, and the next step's contact stops it.
#pragma once
#include <box2d/box2d.h>

#include <vector>

namespace engine::physics {

// The normal impulse at each point of a contact that has just begun that stops the approach (the
// solver's first answer, split evenly between the points), for contacts found with no solver step;
// returns how many points were written, at most max.
int ImpactImpulses(b2Contact* contact, float* out, int max);

class ContinuousSweep {
 public:
  void Add(b2Body* body);
  void Remove(b2Body* body);
  // Before the step: the start poses of the awake bodies.
  void Begin();
  // After a step of dt seconds: moves each body that passed into a shape back to the first touch.
  // filter decides which fixture pairs may collide, as it does for the world's contacts. True when a
  // continuous body was moved: its new contacts are then found with a step of no time, so that they
  // begin in this step as Box2D's own pass would have it (other bodies meet theirs in the next step).
  bool Finish(b2World& world, b2ContactFilter& filter, float dt);
  // A body that is not continuous moving farther than this in one step is swept against static shapes.
  static constexpr float kFastStep = 0.05f;

 private:
  struct Mover {
    b2Body* body;
    b2Vec2 startCenter{0, 0};
    float startAngle = 0;
    bool moving = false;
  };
  std::vector<Mover> movers_;
};

}  // namespace engine::physics
