/*
 * Runs the life of particle systems: enabled ones register themselves, and SimulateAll steps each
 * registered system that isn't paused or being destroyed. A step emits, moves and collides
 * particles, removes the dead, delivers hits and finally checks whether the system has finished.
 * Playing and emitting are separate states, since a system that no longer emits keeps playing
 * until its last particle dies.
 */
#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particle_system_renderer.h"
#include "platform/serial/type_registry.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(ParticleSystem);

namespace {
std::vector<ParticleSystem*>& Registry() {
  static std::vector<ParticleSystem*> all;
  return all;
}
uint32_t nextSeed = 0x9e3779b9u;
}  // namespace

float ParticleSystem::Rand() {
  // xorshift32: each system has its own stream, so particles never disturb the game's random sequence.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return (rng_ & 0xffffff) / float(0x1000000);
}

void ParticleSystem::Awake() {
  nextSeed = nextSeed * 1664525u + 1013904223u;
  // Setting the low bit keeps the state non-zero; xorshift would return 0 forever from a zero
  // state.
  rng_ = nextSeed | 1u;
  if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
  Registry().push_back(this);
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { std::erase(Registry(), this); }

ParticleSystemRenderer* ParticleSystem::renderer() const { return GetComponent<ParticleSystemRenderer>(); }

// On a paused system this only resumes, keeping cycle time and bursts. One already emitting is
// left alone, and otherwise the cycle restarts while live particles remain.
void ParticleSystem::Play(bool withChildren) {
  if (withChildren)
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>())
      if (ps != this) ps->Play(false);
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  finished_ = false;
  time_ = emitCarry_ = 0;
  burstFired_.assign(emission.bursts.size(), 0);
}

// playing_ stays set, so a later Step sees that no particles are left and runs Finish, even after
// a clear.
void ParticleSystem::Stop(bool withChildren, bool clear) {
  if (withChildren)
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
      if (ps != this) ps->Stop(false, clear);
  emitting_ = false;
  paused_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
  if (withChildren)
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>())
      if (ps != this) ps->Pause(false);
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  if (withChildren)
    for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true))
      if (ps != this) ps->Clear(false);
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
  return main.simulationSpace == ParticleSystemSimulationSpace::World ? p.position
                                                                      : transform()->TransformPoint(p.position);
}

void ParticleSystem::EmitOne() {
  // At the cap new particles are dropped, not queued, and no old one is replaced.
  if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
  Particle p;
  float dirDeg = shape.rotation;
  Vec2 local = shape.position;
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleSystemShapeType::Cone: {
        // A point across the cone's base, leaving at an angle that grows towards its rim.
        float t = Rand() * 2 - 1;
        // t runs from -1 to 1 across the base. With radius 1, angle 25, no rotation and t = 0.5,
        // the particle starts at (0, 0.5) and leaves at 12.5 degrees.
        local += engine::Rotate({0, t * shape.radius}, dirDeg);
        dirDeg += t * shape.angle;
        break;
      }
      case ParticleSystemShapeType::Circle: {
        float a = dirDeg + Rand() * shape.arc;
        // The square root spreads points evenly over the area; a plain random radius would crowd
        // the centre. A draw of 0.25 lands at half the radius.
        float r = shape.radius * std::sqrt(Rand());
        local += engine::Rotate({r, 0}, a);
        dirDeg = a;
        break;
      }
      case ParticleSystemShapeType::Point: break;
    }
  }
  Vec2 dir = engine::Rotate({1, 0}, dirDeg);
  float speed = Range(main.startSpeed);
  if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
    p.position = transform()->TransformPoint(local);
    // Normalised after the transform so that the object's scale doesn't change the speed.
    p.velocity = transform()->TransformVector(dir).Normalized() * speed;
  } else {
    p.position = local;
    p.velocity = dir * speed;
  }
  p.startLifetime = p.remainingLifetime = std::max(1e-3f, Range(main.startLifetime));
  p.startSize = Range(main.startSize);
  p.startColor = Color::Lerp(main.startColor.min, main.startColor.max, Rand());
  p.rotation = Range(main.startRotation);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float t) {
  // Long spans advance in small steps so emission and collisions stay smooth.
  while (t > 0) {
    // Simulate(0.12) takes steps of 0.05, 0.05 and about 0.02. Each Step clears the events, so
    // only the last one's hits can be read afterwards.
    float dt = std::min(t, 0.05f);
    Step(dt);
    t -= dt;
  }
}

void ParticleSystem::SimulateAll() {
  auto systems = Registry();  // callbacks may enable, disable or destroy systems
  for (ParticleSystem* ps : systems) {
    // Checked before ps is dereferenced, because an earlier system's callback may have removed
    // this one from the registry.
    if (std::find(Registry().begin(), Registry().end(), ps) == Registry().end()) continue;
    if (ps->paused_ || ps->IsDestroyRequested()) continue;
    float dt = (ps->main.useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * ps->main.simulationSpeed;
    if (dt > 0) ps->Step(dt);
  }
}

void ParticleSystem::Step(float dt) {
  events_.clear();
  if (emitting_) {
    time_ += dt;
    if (emission.enabled) {
      // The fraction carries over, so low rates still emit at high frame rates. At rate 10 and dt
      // 0.04 the carry goes 0.4, 0.8, 1.2; the third step emits one and keeps 0.2.
      emitCarry_ += emission.rateOverTime * dt;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= n;
      Emit(n);
      // The burst list may have changed since Play; new entries start with none fired.
      burstFired_.resize(emission.bursts.size(), 0);
      for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        // A loop, because one step can pass several repeats. With time 0.5, 3 cycles and interval
        // 0.01, a step from 0.48 to 0.53 fires all three.
        while (burstFired_[i] < std::max(1, b.cycles) && time_ >= b.time + burstFired_[i] * b.repeatInterval) {
          Emit(b.count);
          ++burstFired_[i];
        }
      }
    }
    if (time_ >= main.duration) {
      if (main.loop) {
        // The overshoot is kept so the loop doesn't drift: with duration 5, 5.03 becomes 0.03. The
        // floor avoids fmod by zero, and the bursts are armed again.
        time_ = std::fmod(time_, std::max(1e-3f, main.duration));
        std::fill(burstFired_.begin(), burstFired_.end(), 0);
      } else {
        emitting_ = false;
      }
    }
  }

  Vec2 gravity = Physics2D::gravity() * main.gravityModifier;
  // Local particles move in the object's frame, so world gravity is turned into it to keep pulling
  // the same way on a rotated object.
  if (main.simulationSpace == ParticleSystemSimulationSpace::Local)
    gravity = transform()->InverseTransformDirection(gravity);
  // Hits are gathered first and delivered after the loop, since a callback that emits or clears
  // would invalidate the iteration over particles_.
  std::vector<std::pair<Ref<GameObject>, ParticleCollisionEvent>> hits;
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) continue;
    Vec2 from = p.position;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    if (collision.enabled) Collide(p, from, hits);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (!hits.empty()) Deliver(hits);
  if (playing_ && !emitting_ && particles_.empty()) Finish();
}

// finished_ lets the stop action run once per Play; Play resets it when it starts a new run.
void ParticleSystem::Finish() {
  playing_ = false;
  if (finished_) return;
  finished_ = true;
  switch (main.stopAction) {
    case ParticleSystemStopAction::None: break;
    case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
    case ParticleSystemStopAction::Destroy: Destroy(gameObject()); break;
    case ParticleSystemStopAction::Callback:
      if (onStopped) onStopped(this);
      break;
  }
}

// out is always emptied first, so a null or untouched object gives 0 and no stale events.
int ParticleSystem::GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& out) const {
  out.clear();
  if (!other) return 0;
  auto it = events_.find(other->GetInstanceID());
  if (it != events_.end()) out = it->second;
  return static_cast<int>(out.size());
}

}  // namespace engine

namespace engine {

// Works in two passes: all events are grouped by object before any message goes out, so
// GetCollisionEvents is complete inside the first callback. An object hit by five particles is
// listed once in order and gets one message per step.
void ParticleSystem::Deliver(const std::vector<std::pair<Ref<GameObject>, ParticleCollisionEvent>>& hits) {
  std::vector<Ref<GameObject>> order;
  for (auto& [obj, ev] : hits) {
    GameObject* g = obj.Get();
    if (!g) continue;
    auto& list = events_[g->GetInstanceID()];
    if (list.empty()) order.push_back(obj);
    list.push_back(ev);
  }
  if (!collision.sendCollisionMessages) return;
  Ref<GameObject> self = gameObject();
  for (const Ref<GameObject>& obj : order) {
    // Callbacks may destroy either side; re-check before each delivery.
    auto send = [](GameObject* to, GameObject* other) {
      if (!to || !to->activeInHierarchy()) return;
      // Takes references to the components first, as a callback may add or remove some; each is
      // resolved again just before its call.
      std::vector<Ref<Component>> comps;
      for (auto& c : to->components()) comps.emplace_back(c.get());
      for (auto& c : comps)
        if (Component* p = c.Get(); p && p->IsEnabled()) p->OnParticleCollision(other);
    };
    send(obj.Get(), self.Get());
    send(self.Get(), obj.Get());
  }
}

}  // namespace engine
