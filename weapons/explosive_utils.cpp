/*
 * Finds what a blast reaches and applies its push, damage, fire or acid. Four operations start
 * from the registered physical items and the black-hole one from colliders. The grenade and barrel
 * operations walk their items once, dealing out effects and collecting bodies in a Kick, and set
 * the new velocities after the walk; the others push each body straight away. Items are held as
 * Ref and tested again inside the loops, because an effect on one item can remove another that is
 * still waiting in the list.
 */
#include "weapons/explosive_utils.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/balance_hip.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "foundation/damage/game_entity.h"
#include "foundation/stabbing/physical_item.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicles/block_entity.h"
#include "vehicles/vehicle.h"
#include "weapons/explosion_force.h"
#include "weapons/explosion_job.h"
#include "weapons/explosive.h"

namespace game {

namespace {

constexpr float kZeroDistance = 0.00001f;

enum class Measure { Space, Plane };

// The reacting items within the radius (a distance equal to it counts as within), in registry order.
std::vector<Ref<PhysicalItem>> Candidates(Vec2 position, float radius, Measure measure) {
  std::vector<Ref<PhysicalItem>> items = PhysicalItem::InWorld();
  const Vec3 point(position);
  std::erase_if(items, [&](const Ref<PhysicalItem>& item) {
    if (!item.IsAlive() || !item->shouldReactToWorld) return true;
    Vec3 at = item->transform()->position();
    if (measure == Measure::Plane) at.z = 0;
    return Vec3::Distance(point, at) > radius;
  });
  return items;
}

// Does nothing for an object without an Explosive, so callers may pass whatever object they hit.
void StartChainDelay(GameObject* object, Vec2 position) {
  if (auto* explosive = object->GetComponent<Explosive>())
    explosive->ExplodeWithDelay(
        ExplosiveUtils::ChainDelay(Vec2::Distance(position, Vec2(explosive->transform()->position()))));
}

// A body the kick moves: dynamic, simulated, with mass.
bool Kickable(const Rigidbody2D* body) {
  return body && body->simulated() && body->bodyType() == RigidbodyType2D::Dynamic && body->mass() > 0;
}

// Damages the blocks (or breaks them at kDestroyForce). True when the item was a block.
bool HitBlock(GameObject* object, float force, float damage) {
  auto* block = object->GetComponent<BlockEntity>();
  if (!block) return false;
  // A force of exactly 1500 already destroys the block, and the damage value then goes unused.
  if (force < ExplosiveUtils::kDestroyForce) block->TakeDamage(DamageType::Explosion, damage);
  else block->Destroy(force);
  return true;
}

// The character segment hit by a damaging explosion: the segment stops balancing and its character
// takes its share of the damage. Null when the object is no segment.
BalanceHip* HitSegment(GameObject* object, float damage) {
  // Runs once per segment in range, so a character caught with three segments gets three calls to
  // TakeDamageFromHip().
  auto* hip = object->GetComponent<BalanceHip>();
  if (!hip) return nullptr;
  hip->SetEnabled(false);
  if (Player* player = hip->player.Get()) player->TakeDamageFromHip(damage);
  return hip;
}

// The kick of the parallel operations: every kickable candidate seeded with a velocity away from the
// point horizontally and always up, then kicked on the worker pool.
struct Kick {
  // Entry i of bodies, isVehicle and the job's three lists describes the same body. Add() appends
  // to all five together; filling one alone would give bodies each other's velocities.
  ExplosionJob job;
  std::vector<Ref<Rigidbody2D>> bodies;
  std::vector<bool> isVehicle;

  Kick(Vec2 position, float radius, float force) {
    job.explosionPosition = Vec3(position);
    job.explosionForce = force;
    job.explosionRadius = radius;
  }
  // The body must have passed Kickable(): it is dereferenced here without a test.
  void Add(Rigidbody2D* body, Vec3 at, Vec3 seed, bool vehicle) {
    bodies.emplace_back(body);
    isVehicle.push_back(vehicle);
    job.objectPositions.push_back(at);
    job.objectVelocities.push_back(seed);
    job.objectMasses.push_back(body->mass());
  }
  // Replaces each body's velocity by its computed one (a fifth of it for vehicles when asked); logged
  // writes one debug line per body.
  void Apply(float vehicleShare, bool logged) {
    job.Run();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      Rigidbody2D* body = bodies[i].Get();
      // A body may have gone since Add(), for instance with a destroyed block. It is skipped, and
      // the index still counts on so the later entries stay matched.
      if (!body) continue;
      Vec2 v(job.objectVelocities[i]);
      if (logged) Log::Debug(isVehicle[i] ? "vehicle explode" : "explode");
      body->SetVelocity(isVehicle[i] ? v * vehicleShare : v);
    }
  }
};

// Gives a unit vector, so an offset of (3, 4) becomes (0.6, 0.8). An item practically on the point
// has no direction and gets zero, which also avoids dividing by zero.
Vec2 AwayFrom(Vec2 position, Vec3 at) {
  Vec2 offset = Vec2(at) - position;
  float d = offset.Magnitude();
  return d > kZeroDistance ? offset / d : Vec2{};
}

}  // namespace

// A distance of 1 gives 0.1, raised to 0.2; 12 gives 1.2; 50 gives 5, cut to 3.
float ExplosiveUtils::ChainDelay(float distance) { return std::clamp(distance / 10.f, 0.2f, 3.f); }

void ExplosiveUtils::ExplodeAtPoint(Vec2 position, float radius, float force) {
  for (const Ref<PhysicalItem>& item : Candidates(position, radius, Measure::Space)) {
    if (!item.IsAlive()) continue;
    if (item->rigidbody) AddExplosionForce(item->rigidbody.Get(), force, Vec3(position), radius);
    StartChainDelay(item->gameObject(), position);
  }
}

void ExplosiveUtils::ExplodeAtPointblackHole(Vec2 position, float radius, float force) {
  const uint32_t everyLayerButBone = ~LayerMask::GetMask({"Bone"});
  std::vector<Ref<Collider2D>> found;
  for (Collider2D* c : Physics2D::OverlapCircleAll(position, radius, everyLayerButBone)) found.emplace_back(c);
  for (const Ref<Collider2D>& collider : found) {
    if (!collider.IsAlive()) continue;
    Rigidbody2D* body = collider->attachedRigidbody();
    if (!body) continue;
    AddExplosionForce(body, force, Vec3(position), radius);
    // The explosive is looked for on the body's object, which need not be the object that carries
    // the collider.
    StartChainDelay(body->gameObject(), position);
  }
}

void ExplosiveUtils::ExplodeAtPointAndTakeHealth(Vec2 position, float radius, float force, float damage) {
  std::vector<Ref<PhysicalItem>> items = Candidates(position, radius, Measure::Plane);
  Log::Debug(items.size());
  if (items.empty()) return;
  Kick kick(position, radius, force);
  for (const Ref<PhysicalItem>& item : items) {
    if (!item.IsAlive()) continue;
    GameObject* object = item->gameObject();
    Vec3 at = item->transform()->position();
    Rigidbody2D* body = item->rigidbody.Get();
    bool vehicle = object->GetComponent<Vehicle>() != nullptr;
    if (Kickable(body)) {
      Vec2 dir = AwayFrom(position, at);
      // The sideways speed is at least 0.7 in size and keeps its sign; the upward speed is held
      // between 1 and 10000. With force 100 and direction (0.6, -0.8) the seed is (60, 80); an
      // item right on the point gets (0.7, 1).
      float vx = dir.x * force;
      if (vx > -0.7f && vx < 0) vx = -0.7f;
      else if (vx >= 0 && vx < 0.7f) vx = 0.7f;
      float vy = std::clamp(std::abs(dir.y * force), 1.f, 10000.f);
      Log::Debug("Velocity y", vy);
      Log::Debug("Velocity x", vx);
      kick.Add(body, at, Vec3(vx, vy, 0), vehicle);
    }
    if (BalanceHip* hip = HitSegment(object, damage)) {
      if (Player* player = hip->player.Get()) {
        player->DeactivateBalance();
        player->ActivateBalanceWithoutDelay();
      }
    } else if (!HitBlock(object, force, damage)) {
      // The two cases exclude each other: at force 1499 an explosive starts its delay, while at
      // 1500 only a vehicle reacts.
      if (force < kDestroyForce) StartChainDelay(object, position);
      else if (auto* v = object->GetComponent<Vehicle>()) v->OnDestroyByExplosion(force);
    }
  }
  // Vehicles keep a fifth, so a computed (60, 80) is set as (12, 16).
  kick.Apply(0.2f, true);
}

void ExplosiveUtils::ExplodeAtPointAndIgnite(Vec2 position, float radius, float force, float damage) {
  std::vector<Ref<PhysicalItem>> items = Candidates(position, radius, Measure::Space);
  if (items.empty()) return;
  Kick kick(position, radius, force);
  for (const Ref<PhysicalItem>& item : items) {
    if (!item.IsAlive()) continue;
    GameObject* object = item->gameObject();
    Vec3 at = item->transform()->position();
    Rigidbody2D* body = item->rigidbody.Get();
    if (Kickable(body)) {
      Vec2 dir = AwayFrom(position, at);
      // No minimum applies here, so an item right on the point is seeded with zero. Passing false
      // for every body leaves the share given to Apply() without effect.
      kick.Add(body, at, Vec3(dir.x * force, std::abs(dir.y * force), 0), false);
    }
    if (BalanceHip* hip = HitSegment(object, damage)) {
      if (HipCollider* segment = hip->hipCollider.Get()) segment->Ignite(false);
    } else if (!HitBlock(object, force, damage)) {
      auto* v = object->GetComponent<Vehicle>();
      // A vehicle hit below the destroying force falls through to the chain delay, which matters
      // only if it also carries an Explosive.
      if (v && force >= kDestroyForce) v->OnDestroyByExplosion(force);
      else StartChainDelay(object, position);
    }
  }
  kick.Apply(1, false);
}

void ExplosiveUtils::ExplodeAtPointAndDissolveWithAcid(Vec2 position, float radius, float force, float damage) {
  for (const Ref<PhysicalItem>& item : Candidates(position, radius, Measure::Space)) {
    if (!item.IsAlive() || !item->rigidbody) continue;
    Rigidbody2D* body = item->rigidbody.Get();
    GameObject* object = item->gameObject();
    // The distance as a whole percentage of the radius scales the force, never below 60 percent
    // nor above the full force. With force 1000 and radius 10, a body at 8 gets e = 800 and one at
    // 3 gets 600; below 4000 the push is three times that, 2400 and 1800.
    double t = std::nearbyint(100.0 * Vec2::Distance(position, body->position()) / radius);
    float low = 0.6f * force;
    // A negative force makes low the larger bound: for -100 the range is -100 to -60. Ordering the
    // bounds keeps the clamp valid.
    float e = std::clamp(static_cast<float>(t / 100.0) * force, std::min(low, force), std::max(low, force));
    AddExplosionForce(body, std::abs(force) < 4000 ? 3 * e : e, Vec3(position), radius);
    if (std::abs(force) > 100) {
      if (auto* hip = object->GetComponent<BalanceHip>()) {
        hip->SetEnabled(false);
        if (Player* player = hip->player.Get()) {
          player->DeactivateBalance();
          player->TakeDamageFromHip(damage);
          player->DeactivateBalance();
          player->ActivateBalanceWithoutDelay();
        }
        if (HipCollider* segment = hip->hipCollider.Get()) segment->StartAcid();
      }
      if (auto* block = object->GetComponent<BlockEntity>()) {
        // Blocks get this second push on top of the first: with e = 800 it is 120000.
        AddExplosionForce(body, 150 * e, Vec3(position), radius);
        block->TakeDamage(DamageType::Explosion, damage);
      }
      if (auto* entity = object->GetComponent<GameEntity>()) entity->StartAcid();
    }
    // Outside the force test, so even a weak acid blast sets off explosives that have a rigidbody.
    StartChainDelay(object, position);
  }
}

}  // namespace game
