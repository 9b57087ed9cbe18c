/*
 * Turns a held pointer into timed digging. Update passes each held frame to DigStep, which casts
 * the ray and lets Advance run the timer, sounds and ring; when Advance reports a cell due, Dig
 * removes it. raycast2D shares Advance but finds its target through 2D physics and removes it
 * through the map grid.
 */
#include "weapons/map_digger_effect.h"

#include <vector>

#include "foundation/audio/sfx_manager.h"
#include "foundation/audio/vibration_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/type_registry.h"
#include "weapons/map_grid.h"
#include "weapons/mesh_creator.h"
#include "weapons/mesh_creator_generate_grid_mask.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MapDiggerEffect);

void MapDiggerEffect::Update() {
  if (!_camera) _camera = Camera::main();
  if (Input::GetMouseButton(0))
    if (const Camera* cam = _camera.Get()) DigStep(*cam);
  // Release drops partial progress, so the next press starts a cell from zero.
  if (Input::GetMouseButtonUp(0)) {
    timer = 0;
    ShowRing(false);
  }
}

void MapDiggerEffect::DigStep(const Camera& camera) {
  RaycastHit hit;
  const bool onGround =
      Physics::Raycast(Physics::ScreenPointToRay(camera, Input::mousePosition()), diggableGroundLayer, hit);
  // The mesh the ray hit is the one dug, also when the press moved onto another mesh.
  if (onGround)
    if (auto* mesh = hit.collider->GetComponent<MeshCreator>()) meshCreator = mesh;
  // Advance also runs on a miss, because that is what resets the timer. It returns true only for a
  // hit, so Dig always receives a filled one.
  if (Advance(onGround)) Dig(hit);
}

void MapDiggerEffect::raycast2D() {
  if (!_camera) _camera = Camera::main();
  const Camera* camera = _camera.Get();
  if (!camera) return;
  const Ray ray = Physics::ScreenPointToRay(*camera, Input::mousePosition());
  const Vec2 origin(ray.origin.x, ray.origin.y);
  const Vec2 along(ray.direction.x, ray.direction.y);
  // A camera looking straight on casts along no plane direction: the cell is the one under the point.
  GameObject* cell = nullptr;
  if (along.SqrMagnitude() > 0) {
    if (RaycastHit2D hit = Physics2D::Raycast(origin, along.Normalized(), Mathf::Infinity, diggableGroundLayer))
      cell = hit.colliderPtr()->gameObject();
  } else if (Collider2D* under = Physics2D::OverlapPoint(origin, diggableGroundLayer)) {
    cell = under->gameObject();
  }
  // Past this line cell is not null, since Advance is never true without a hit.
  if (!Advance(cell != nullptr)) return;
  if (MapGrid* grid = MapGrid::Current()) grid->RemoveCell(cell);
  if (VibrationManager* haptics = VibrationManager::Current()) haptics->TriggerExplosive(1);
}

bool MapDiggerEffect::Advance(bool hit) {
  bool due = false;
  if (hit) {
    timer += Time::deltaTime;
    SFXManager* sfx = SFXManager::Current();
    // The sound pace follows unscaled time while digging follows game time, so slow motion
    // stretches the dig but not the gaps between sounds. At normal speed, 0.25 s between sounds
    // and 1 s per cell give about four sounds per cell.
    if (Time::unscaledTime > lastFrame + digSoundDelay) {
      lastFrame = Time::unscaledTime;
      if (sfx) sfx->CustomClip(digClip);
    }
    if (timer >= maxTimeToDestroy) {
      if (sfx) sfx->CustomClip(blockBreakClip);
      // The excess is dropped, not carried over, so a long frame still digs only one cell.
      timer = 0;
      due = true;
    }
  } else {
    timer = 0;
  }
  ShowRing(true);
  if (Transform* ring = timerCircleTransform.Get()) {
    // A timer of 0.5 out of 1 shows the ring at half size. A dig time of zero would divide by
    // zero, so the ring then stays at nothing.
    float s = maxTimeToDestroy > 0 ? timer / maxTimeToDestroy : 0;
    ring->SetLocalScale({s, s, s});
  }
  return due;
}

void MapDiggerEffect::Dig(const RaycastHit& hit) {
  GameObject* ground = hit.collider->gameObject();
  // Either component may be absent from the struck object; the other one is still updated.
  if (auto* mesh = ground->GetComponent<MeshCreator>()) mesh->raycast3D(hit);
  if (auto* mask = ground->GetComponent<MeshCreatorGenerateGridMask>()) mask->HideAtPoint(hit.point);
  std::vector<Ref<GameObject>> stuck;
  for (Collider2D* c : Physics2D::OverlapCircleAll({hit.point.x, hit.point.y}, kRuberoidRadius, ruberoidLayer))
    stuck.emplace_back(c->gameObject());
  Log::Debug("digger: ", stuck.size(), " ruberoid drops on the dug cell");
  // Each drop is looked up again just before it is disabled, so one destroyed meanwhile is
  // skipped.
  for (const Ref<GameObject>& g : stuck)
    if (GameObject* drop = g.Get()) drop->SetActive(false);
  if (VibrationManager* haptics = VibrationManager::Current()) haptics->TriggerExplosive(1);
}

void MapDiggerEffect::ShowRing(bool shown) {
  if (Transform* ring = timerCircle.Get()) ring->gameObject()->SetActive(shown);
}

}  // namespace game
