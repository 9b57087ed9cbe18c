// Vehicle parts: the engine switch, drive and brake commands, the engine sound, the ground contact of
// wheels and the harm a fast part does to a character.
#include "characters/balance_hip.h"
#include "characters/player.h"
#include "foundation/damage/damage_type.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/collision2d.h"
#include "platform/physics/hinge_joint2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "vehicles/vehicle_part.h"

namespace game {

namespace {
using Parts = std::vector<Ref<VehiclePart>>;

// The constant exists for its initialiser, which registers the hook during static initialisation,
// so listeners of the static event do not outlive an engine reset.
const int kResetHook = Engine::OnReset().Add([] { VehiclePart::OnEngineRunning.Clear(); });

void SetBrakeLights(const Parts& members, bool on) {
  for (const Ref<VehiclePart>& m : members)
    if (m && m->isBrake && m->lights) m->lights->SetActive(on);
}
}  // namespace

// Returns the stored isCar unless one of its keys changed. UpdateCurrentGroup raises
// groupsVersion_, so a regrouping forces a new check at the next call. The drive methods read
// isCar directly and rely on Update having called this.
bool VehiclePart::CarFlag() {
  // Snaps and removals change the shared group list in place: its identity and size key the flag too.
  if (carFlagVersion_ != groupsVersion_ || !carFlagGroup_.SameListAs(currentObject) ||
      carFlagSize_ != currentObject.size()) {
    isCar = CheckIsCar();
    carFlagVersion_ = groupsVersion_;
    carFlagGroup_ = currentObject;
    carFlagSize_ = currentObject.size();
  }
  return isCar;
}

// Speed, torque and the engine state come from the part it is called on and go to all hinged
// wheels of the group. With maxPower 100 and the engine off, braking gives speed 0 with limit 300,
// and no brake gives limit 0. With the engine on, direction 0 without brake leaves the motor
// settings as they were.
void VehiclePart::MoveNew(int direction, bool brake) {
  if (!isCar) return;
  const float torque = maxPower;
  const Parts members = Members();
  std::vector<HingeJoint2D*> hinges;
  for (const Ref<VehiclePart>& m : members)
    if (m && m->isWheel)
      if (auto* hinge = m->GetComponent<HingeJoint2D>()) hinges.push_back(hinge);
  for (HingeJoint2D* hinge : hinges) {
    hinge->SetUseMotor(true);
    if (!startEngine) {
      // Off: drive commands let the wheels roll, the brake holds them hard.
      hinge->SetMotor(brake ? JointMotor2D{.motorSpeed = 0, .maxMotorTorque = 3 * torque}
                            : JointMotor2D{.motorSpeed = motorForce, .maxMotorTorque = 0});
      continue;
    }
    // Box2D takes no negative torque limit: driving left turns the target speed round instead.
    if (direction != 0)
      hinge->SetMotor({.motorSpeed = direction > 0 ? motorForce : -motorForce, .maxMotorTorque = torque});
    // Comes after the drive setting so that the brake wins when both are requested.
    if (brake) hinge->SetMotor({.motorSpeed = 0, .maxMotorTorque = torque});
    SetBrakeLights(members, brake);
  }
}

void VehiclePart::StopDrive() {
  if (!isCar) return;
  for (const Ref<VehiclePart>& m : Members())
    if (m) MoveNew(0, true);
}

void VehiclePart::StartStopEngine() { SwitchEngine(false); }

void VehiclePart::OnActivate() { SwitchEngine(true); }

// The flag is flipped first because MoveNew reads it: switching off therefore brakes through the
// engine-off branch, with three times the torque. driveOff matters only when switching on, where
// it drives off with direction 1; without it the wheel motors keep their settings until the next
// command.
void VehiclePart::SwitchEngine(bool driveOff) {
  if (!isCar) return;
  startEngine = !startEngine;
  const Parts members = Members();
  if (!startEngine) {
    MoveNew(0, true);
    ParametrIgal();
    for (const Ref<VehiclePart>& m : members) {
      if (!m) continue;
      if (m->isMotor && m->smokeParticle) m->smokeParticle->SetActive(false);
      if (m->lights) m->lights->SetActive(false);
    }
  } else {
    if (driveOff) MoveNew(1, false);
    ParametrIgal();
    for (const Ref<VehiclePart>& m : members) {
      if (!m) continue;
      if (m->isMotor && m->smokeParticle) {
        m->smokeParticle->SetActive(true);
        for (const Ref<GameObject>& flame : m->flameList)
          if (auto* ps = flame ? flame->GetComponent<ParticleSystem>() : nullptr) ps->Play();
      }
      // Brake lights are left out because MoveNew sets them while the engine runs.
      if (m->lights && !m->isBrake) m->lights->SetActive(true);
    }
  }
  // Must precede SoundUpdate, which reads the flag of the member that owns the sound and not that
  // of this part.
  for (const Ref<VehiclePart>& m : members)
    if (m) m->startEngine = startEngine;
  SoundUpdate();
}

void VehiclePart::SoundUpdate() {
  for (const Ref<VehiclePart>& m : Members()) {
    if (!m || !m->audioSource) continue;
    // Only the engine-start routine stops: the part's other routines (snapping, regrouping) go on.
    m->StopRoutine(m->engineStart_);
    m->engineStart_ = {};
    if (m->startEngine) m->engineStart_ = m->StartRoutine(m->StartEngine());
    else m->audioSource->Stop();
    // The first member with an audio source speaks for the whole group.
    return;
  }
}

Routine VehiclePart::StartEngine() {
  if (AudioSource* source = audioSource.Get()) {
    source->loop = false;
    source->clip = startMotorClip;
    source->Play();
  }
  co_await WaitForSeconds(startMotorClip ? startMotorClip->length() : 0);
  // The source is fetched again because it may have been destroyed during the wait.
  // OnEngineRunning is raised even then.
  if (AudioSource* source = audioSource.Get()) {
    source->loop = true;
    source->Stop();
    source->clip = motorIdleClip;
    source->Play();
  }
  engineStart_ = {};
  OnEngineRunning.Invoke();
}

void VehiclePart::OnCollisionEnter2D(const Collision2D& collision) {
  GameObject* other = collision.gameObject();
  auto* hip = other ? other->GetComponent<BalanceHip>() : nullptr;
  auto* body = GetComponent<Rigidbody2D>();
  // The part's own speed must exceed kHarmSpeed; exactly that speed does no harm. Any part above
  // it upsets the character's balance, but only a wheel deals damage, equal to the relative speed:
  // 12 gives 12.
  if (!hip || !body || body->velocity().Magnitude() <= kHarmSpeed) return;
  Player* player = hip->player.Get();
  if (!player) return;
  player->DeactivateBalance();
  if (isWheel)
    player->TakeDamage(collision.relativeVelocity.Magnitude(), Player::ResistanceType::None, DamageType::Bullet);
}

void VehiclePart::OnTriggerEnter2D(Collider2D* other) {
  if (isWheel && other && other->gameObject()->CompareTag("IgnorePanning")) isGrounded = true;
}

void VehiclePart::OnTriggerExit2D(Collider2D* other) {
  if (isWheel && other && other->gameObject()->CompareTag("IgnorePanning")) isGrounded = false;
}

}  // namespace game
