/*
 * Fits the item to a character, whose bodies, highlights and team live in Player and its segments.
 * Awake finds the Player and subscribes OnSetTeam, so the inherited SetTeam reaches the badges
 * through its event. Drags and highlights walk the player's hips, skipping empty ones.
 */
#include "editing/selectable_item_player.h"

#include "characters/balance_hip.h"
#include "characters/hip_collider.h"
#include "characters/player.h"
#include "editing/selectable_item_selection.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/serial/type_registry.h"

namespace game {

ENGINE_REGISTER_COMPONENT(SelectableItemPlayer);

void SelectableItemPlayer::Awake() {
  SelectableItem::Awake();
  player = GetComponent<Player>();
  OnPressSetTeam.Add(this, &SelectableItemPlayer::OnSetTeam);
}

void SelectableItemPlayer::OnDestroy() {
  OnPressSetTeam.Remove(this, &SelectableItemPlayer::OnSetTeam);
  SelectableItem::OnDestroy();
}

bool SelectableItemPlayer::AutoAttackEnabled() const {
  // Can be asked before Awake has filled player, hence the direct lookup; without a character the
  // answer is false.
  const Player* p = player ? player.Get() : GetComponent<Player>();
  return p && p->isAutoAttack;
}

void SelectableItemPlayer::OnSetTeam(Player::Team team) {
  Player* p = player.Get();
  // A character with no badge at all keeps its team unchanged.
  if (!p || (!p->redTeam && !p->yellowTeam && !p->greenTeam)) return;
  // Hiding all badges first leaves at most one shown. Red pressed on a red character gives None;
  // green pressed on it gives Green with the green badge.
  for (const Ref<GameObject>& badge : {p->redTeam, p->greenTeam, p->yellowTeam})
    if (badge) badge->SetActive(false);
  if (team == p->team) {
    p->team = Player::Team::None;
    return;
  }
  p->team = team;
  const Ref<GameObject>* badge = team == Player::Team::Red      ? &p->redTeam
                                 : team == Player::Team::Green  ? &p->greenTeam
                                 : team == Player::Team::Yellow ? &p->yellowTeam
                                                                : nullptr;
  if (badge && *badge) (*badge)->SetActive(true);
}

void SelectableItemPlayer::AutoAttack() { OnPressAutoAttack.Invoke(); }

void SelectableItemPlayer::OnDrag() { ApplyToSegments(true); }

// A locked character stays frozen after the drag; an unlocked one has its segments freed and
// woken.
void SelectableItemPlayer::OnEndDrag() { ApplyToSegments(Locked); }

void SelectableItemPlayer::ShowSegmentHighlights(bool shown) const {
  if (!player) return;
  for (const Ref<BalanceHip>& hip : player->hips) {
    if (!hip) continue;
    auto* surface = hip->GetComponent<HipCollider>();
    if (surface && surface->selectedImage) surface->selectedImage->SetActive(shown);
  }
}

void SelectableItemPlayer::SelectPlayer() {
  ShowSegmentHighlights(true);
  SelectableItemSelection::HideVehicleHighlights();
}

void SelectableItemPlayer::DeselectPlayer() { ShowSegmentHighlights(false); }

}  // namespace game
