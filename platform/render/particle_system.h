// ParticleSystem: emits, moves and ages particles (drawn by the ParticleSystemRenderer on the same object).
// Simulated once per frame in the render phase, after LateUpdate, with scaled time. Emission shapes point
// along the object's local +x turned by shape.rotation. With collision on, particles hit 2D colliders and
// OnParticleCollision reaches the hit object's components (other = the emitter's object) and the
// emitter's components (other = the hit object).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"

namespace engine {

class Collider2D;
class ParticleSystemRenderer;

// A constant (min == max) or a uniform random value between min and max.
struct MinMaxFloat {
  float min = 0, max = 0;
  constexpr MinMaxFloat() = default;
  constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
  constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
  float constant() const { return max; }
  template <class V> void Visit(V& v) {
    v("min", min);
    v("max", max);
  }
};

// A constant colour, or a random blend between two.
struct MinMaxColor {
  Color min = Color::white(), max = Color::white();
  constexpr MinMaxColor() = default;
  constexpr MinMaxColor(Color constant) : min(constant), max(constant) {}
  constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
  Color color() const { return max; }
  template <class V> void Visit(V& v) {
    v("min", min);
    v("max", max);
  }
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemShapeType { Cone, Circle, Point };

struct ParticleBurst {
  float time = 0;  // seconds into each cycle of the system
  int count = 10;
  int cycles = 1;
  float repeatInterval = 0.01f;
  template <class V> void Visit(V& v) {
    v("time", time);
    v("count", count);
    v("cycles", cycles);
    v("repeatInterval", repeatInterval);
  }
};

struct Particle {
  Vec2 position, velocity;  // simulation space (world, or the object's local frame)
  float startLifetime = 1, remainingLifetime = 1;
  float startSize = 1;
  Color startColor;
  float rotation = 0;  // degrees
};

struct ParticleCollisionEvent {
  Vec2 intersection;                        // world point of the hit
  Vec2 normal;                              // surface normal there
  Vec2 velocity;                            // particle velocity before the hit, world units per second
  Collider2D* colliderComponent = nullptr;  // valid during the callback only
};

class ParticleSystem : public Behaviour {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    MinMaxFloat startLifetime{5};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{1};
    MinMaxFloat startRotation{0};
    MinMaxColor startColor;
    float gravityModifier = 0;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    bool playOnAwake = true;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    template <class V> void Visit(V& v) {
      v("duration", duration);
      v("loop", loop);
      v("startLifetime", startLifetime);
      v("startSpeed", startSpeed);
      v("startSize", startSize);
      v("startRotation", startRotation);
      v("startColor", startColor);
      v("gravityModifier", gravityModifier);
      v("simulationSpace", simulationSpace);
      v("maxParticles", maxParticles);
      v("playOnAwake", playOnAwake);
      v("stopAction", stopAction);
      v("simulationSpeed", simulationSpeed);
      v("useUnscaledTime", useUnscaledTime);
    }
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    template <class V> void Visit(V& v) {
      v("enabled", enabled);
      v("rateOverTime", rateOverTime);
      v("bursts", bursts);
    }
  };
  struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25;    // cone half-angle, degrees
    float radius = 1;    // emission radius (cone base, circle)
    float arc = 360;     // circle: degrees of the circle used, from the direction
    float rotation = 0;  // degrees added to the local +x direction
    Vec2 position;       // offset in the object's frame
    template <class V> void Visit(V& v) {
      v("enabled", enabled);
      v("shapeType", shapeType);
      v("angle", angle);
      v("radius", radius);
      v("arc", arc);
      v("rotation", rotation);
      v("position", position);
    }
  };
  // Colour multiplied over a particle's life, from start to end (alpha fades).
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::white();
    Color end{1, 1, 1, 0};
    template <class V> void Visit(V& v) {
      v("enabled", enabled);
      v("start", start);
      v("end", end);
    }
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1, end = 0;
    template <class V> void Visit(V& v) {
      v("enabled", enabled);
      v("start", start);
      v("end", end);
    }
  };
  struct CollisionModule {
    bool enabled = false;
    uint32_t collidesWith = LayerMask::kAll;
    float bounce = 0.3f;     // share of the normal speed kept
    float dampen = 0.2f;     // share of the tangential speed lost
    float lifetimeLoss = 0;  // share of the start lifetime lost per hit
    float minKillSpeed = 0;  // particles slower than this after a hit die
    bool sendCollisionMessages = true;
    template <class V> void Visit(V& v) {
      v("enabled", enabled);
      v("collidesWith", collidesWith);
      v("bounce", bounce);
      v("dampen", dampen);
      v("lifetimeLoss", lifetimeLoss);
      v("minKillSpeed", minKillSpeed);
      v("sendCollisionMessages", sendCollisionMessages);
    }
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;
  CollisionModule collision;
  // Called when the system has stopped and its stop action is Callback.
  std::function<void(ParticleSystem*)> onStopped;

  void Play(bool withChildren = true);
  // Stops emitting; live particles finish unless clear is set.
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits count particles now (also when not playing).
  void Emit(int count);
  // Advances the system by t seconds (tests, pre-warming).
  void Simulate(float t);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return emitting_; }
  bool isStopped() const { return !emitting_ && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // Particle position in world units.
  Vec2 WorldPosition(const Particle& p) const;
  // The hits of the last simulated frame between this system and other; returns how many.
  int GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const;
  ParticleSystemRenderer* renderer() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Engine internal: simulates every enabled system by this frame's time.
  static void SimulateAll();

  template <class V> void Visit(V& v) {
    v("main", main);
    v("emission", emission);
    v("shape", shape);
    v("colorOverLifetime", colorOverLifetime);
    v("sizeOverLifetime", sizeOverLifetime);
    v("collision", collision);
  }

 private:
  void Step(float dt);
  void EmitOne();
  void Collide(Particle& p, Vec2 from, std::vector<std::pair<Ref<GameObject>, ParticleCollisionEvent>>& hits);
  void Deliver(const std::vector<std::pair<Ref<GameObject>, ParticleCollisionEvent>>& hits);
  void Finish();
  float Rand();
  float Range(MinMaxFloat r) { return r.min + (r.max - r.min) * Rand(); }

  std::vector<Particle> particles_;
  std::map<int64_t, std::vector<ParticleCollisionEvent>> events_;  // by hit object's instance id
  float time_ = 0, emitCarry_ = 0;
  std::vector<int> burstFired_;
  bool playing_ = false, paused_ = false, emitting_ = false, finished_ = false;
  uint32_t rng_ = 0;
};

}  // namespace engine
