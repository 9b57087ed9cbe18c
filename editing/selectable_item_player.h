// SelectableItemPlayer: the selection component of a character. Drags, locks and highlights reach
// every body segment; auto-attack is left to the character's own listener.
#pragma once
#include "editing/selectable_item.h"
#include "foundation/teams/team_badge.h"

namespace game {

class SelectableItemPlayer : public SelectableItem, public TeamBadge {
 public:
  // The character on the item's object, found when the item wakes.
  Ref<Player> player;

  // The character's auto-attack switch (the item's own field is not read).
  bool AutoAttackEnabled() const override;
  // Raises OnPressAutoAttack only; the character's listener toggles its auto-attack.
  void AutoAttack() override;
  // Moves the character to the team and shows its badge; its current team again leaves the team.
  void OnSetTeam(Player::Team team) override;
  void OnDrag() override;
  void OnEndDrag() override;
  // Shows the highlight of every existing segment.
  void SelectPlayer();
  // Hides the highlight of every existing segment.
  void DeselectPlayer();

  void Awake() override;
  void OnDestroy() override;

  template <class V> void Visit(V& v) { SelectableItem::Visit(v); }

 private:
  void ShowSegmentHighlights(bool shown) const;
};

}  // namespace game
