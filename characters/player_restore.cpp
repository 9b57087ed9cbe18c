// Player: the start-up routine that prepares a new character and replays a restored one's state, and
// sitting in and leaving vehicles.
#include <algorithm>
#include <cmath>

#include "characters/balance_hip.h"
#include "characters/health_bar.h"
#include "characters/player.h"
#include "foundation/registry/scene_registry.h"
#include "foundation/teams/team_badge.h"
#include "foundation/audio/velocity_play_audio_player.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/physics/physics2d.h"
#include "platform/render/sprite_renderer.h"
#include "vehicles/vehicle.h"

namespace game {

namespace {
// Resistance to everything and the rainbow effect need exactly this count of magic clothes.
constexpr int kAllMagicClothes = 4;
constexpr float kSeatSearchRadius = 10;
constexpr float kExitForce = 50;

// A restored team outside the enumeration reads as no team.
Player::Team CheckedTeam(Player::Team saved) {
  // Compared as integers because a restored value may match no enumerator.
  int value = static_cast<int>(saved);
  if (value >= static_cast<int>(Player::Team::None) && value <= static_cast<int>(Player::Team::Yellow)) return saved;
  Log::Warning("Player: restored team ", value, " is out of range; no team");
  return Player::Team::None;
}

void SetRainbow(const std::vector<Ref<GameObject>>& worn, float value) {
  for (const Ref<GameObject>& cloth : worn)
    if (cloth)
      if (auto* r = cloth->GetComponent<SpriteRenderer>()) r->material()->SetFloat("_RainbowFade", value);
}

void IgnoreBetween(const std::vector<Ref<Collider2D>>& mine, const std::vector<Collider2D*>& theirs, bool ignore) {
  // Null entries are skipped on both sides, and so is a collider paired with itself, which can
  // happen when the other object's hierarchy includes the character.
  for (const Ref<Collider2D>& a : mine)
    if (a)
      for (Collider2D* b : theirs)
        if (b && b != a.Get()) Physics2D::IgnoreCollision(a.Get(), b, ignore);
}
}  // namespace

// Runs in two stages. References, colliders and health are prepared at once; team, clothes, pose
// and death are replayed one frame later through the same methods that play uses, so their side
// effects happen too.
Routine Player::StartUp() {
  resistanceType = ResistanceType::None;
  velocityPlayAudioPlayer = GetComponent<VelocityPlayAudioPlayer>();
  healthSlider = GetComponentInChildren<HealthBar>();
  if (healthSlider) healthSlider->SetHealth(health, maxHealth, HealthBar::kHealthy);
  myColliders.clear();
  for (Collider2D* collider : GetComponentsInChildren<Collider2D>()) myColliders.emplace_back(collider);
  if (!std::isfinite(health)) {
    Log::Warning("Player: restored health is not a number; using 100");
    health = 100;
  }
  for (const Ref<BalanceHip>& hip : hips)
    if (hip) hip->player = this;
  RecordDefaults();
  _defaultHealth = maxHealth = health;
  magicClothes = std::max(magicClothes, 0);
  co_await NextFrame();

  // Back into the saved team through the action bar: its lists, badge and team-mate collisions. Without
  // a bar (no HUD) the selection component still shows the badge.
  Team saved = CheckedTeam(team);
  // Cleared first so that the saved team is applied as a fresh choice. If neither route below sets
  // the field, the saved value is put back afterwards.
  team = Team::None;
  if (saved != Team::None) {
    if (SetTeamAction) SetTeamAction(saved, gameObject());
    else if (auto* item = GetComponent<TeamBadge>()) item->OnSetTeam(saved);
  }
  if (team == Team::None) team = saved;
  IgnoreCollision();
  SetupJointLimits();
  bool magic = magicClothes == kAllMagicClothes;
  resistanceType = magic ? ResistanceType::All : ResistanceType::None;
  for (auto* worn : {&actualHelmet, &actualShirt, &actualPants, &actualShoes}) SetRainbow(*worn, magic ? 1.f : 0.f);

  // The pose methods toggle, so each flag is cleared before its call; otherwise a restored sitter
  // would get up. For a living character Sit also clears isWalking and isStanding, and Walk clears
  // isStanding, so an earlier pose here wins over a later one.
  if (isSitting) {
    isSitting = false;
    Sit();
  }
  if (isWalking && !isAutoAttack) {
    isWalking = false;
    Walk();
  }
  if (isStanding) {
    isStanding = false;
    Stand();
  }
  // The flag is raised again so that Die starts from a living character.
  if (!isAlive) {
    isAlive = true;
    Die();
  }
}

void Player::OnDisable() {
  if (InVehicle) ExitVehicle();
}

// ---- vehicles and seats ----

void Player::SitInVehicle(Vehicle* vehicle) {
  if (!vehicle || !vehicle->CanSit()) return;
  // Contacts are switched off before the character is placed, so that overlapping the vehicle
  // doesn't push the two apart.
  DisableCollisionWithItem(vehicle->transform());
  vehicle->SitPlayer(this);
  InVehicle = vehicle->gameObject();
}

void Player::SitInVehicle() {
  Log::Debug("sit");
  if (!hand) return;
  Vec3 at = hand->transform()->position();
  // Takes the first vehicle in the result that can seat someone, which need not be the nearest.
  // The component is looked up on the collider's rigidbody, since the collider may sit on a child
  // part.
  for (Collider2D* found :
       Physics2D::OverlapCircleAll({at.x, at.y}, kSeatSearchRadius, LayerMask::GetMask({"Vehicle"}))) {
    Rigidbody2D* body = found ? found->attachedRigidbody() : nullptr;
    if (!body) continue;
    if (auto* vehicle = body->GetComponent<Vehicle>(); vehicle && vehicle->CanSit()) {
      SitInVehicle(vehicle);
      return;
    }
  }
}

void Player::ExitVehicle() {
  GameObject* seat = InVehicle.Get();
  if (!seat) return;
  DisableCollisionWithItem(seat->transform());
  if (auto* vehicle = seat->GetComponent<Vehicle>()) vehicle->DropPlayer(this);
  InVehicle = nullptr;
  // An inactive character, as when its object is being disabled, keeps its parent; an active one
  // moves back under the registry.
  if (gameObject()->activeInHierarchy())
    if (SceneRegistry* registry = SceneRegistry::Current()) transform()->SetParent(registry->transform());
  for (const Ref<BalanceHip>& hip : hips) {
    if (!hip) continue;
    hip->force = kExitForce;
    if (!hip->enabled()) hip->SetEnabled(true);
  }
}

void Player::DisableCollisionWithItem(Transform* itemParent) {
  // The list is rebuilt even without an item, this time with inactive colliders, and
  // EnableCollision later works from it.
  myColliders.clear();
  for (Collider2D* collider : GetComponentsInChildren<Collider2D>(true)) myColliders.emplace_back(collider);
  if (!itemParent) return;
  IgnoreBetween(myColliders, itemParent->gameObject()->GetComponentsInChildren<Collider2D>(), true);
}

void Player::EnableCollision(Transform* itemParent) {
  // Inactive item colliders are included, so pairs ignored while they were active are restored as
  // well.
  if (!itemParent) return;
  IgnoreBetween(myColliders, itemParent->gameObject()->GetComponentsInChildren<Collider2D>(true), false);
}

}  // namespace game
