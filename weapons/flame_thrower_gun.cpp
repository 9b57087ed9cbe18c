/*
 * Drives flames and looped sound in two ways: Fire() flips them on and off, while CustomFire()
 * keeps them alive through a countdown routine.
 */
#include "weapons/flame_thrower_gun.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(FlameThrowerGun);

namespace {
constexpr float kCustomFireHold = 0.2f;
}  // namespace

void FlameThrowerGun::FlamesOff() {
  if (AudioSource* source = audioSource.Get()) {
    source->loop = false;
    source->Stop();
  }
  if (ParticleSystem* flames = flameParticles.Get()) flames->Stop();
}

void FlameThrowerGun::Fire() {
  isFiring = !isFiring;
  if (!isFiring) {
    FlamesOff();
    return;
  }
  if (ParticleSystem* flames = flameParticles.Get()) flames->Play();
  if (AudioSource* source = audioSource.Get()) {
    source->clip = shootClip;
    source->loop = true;
    source->Play();
  }
}

void FlameThrowerGun::CustomFire(float) {
  if (ParticleSystem* flames = flameParticles.Get()) flames->Play();
  timer = kCustomFireHold;
  // Only one countdown runs at a time; later calls just refill the timer. Calls every 0.1 s reset
  // it to 0.2 before it runs out, so the flames never pause.
  if (!c) c = StartRoutine(StopTimer());
}

Routine FlameThrowerGun::StopTimer() {
  if (AudioSource* source = audioSource.Get()) {
    source->loop = true;
    source->clip = shootClip;
    if (!source->isPlaying()) source->Play();
  }
  while (timer > 0) {
    timer -= Time::deltaTime;
    co_await NextFrame();
  }
  FlamesOff();
  c = {};
}

void FlameThrowerGun::StopThrowFire() {
  isFiring = false;
  if (c) {
    StopRoutine(c);
    // The handle must be cleared, or the next CustomFire() would take the countdown for running
    // and start none.
    c = {};
  }
}

}  // namespace game
