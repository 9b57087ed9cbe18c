// TeamBadge: shows which team a character is in, on the character (the editor's selection component
// is one). A character restored without the action bar rejoins its team through it.
#pragma once
#include "foundation/game_namespace.h"
#include "foundation/teams/team.h"

namespace game {

class TeamBadge {
 public:
  virtual ~TeamBadge() = default;
  // Joins the team, or leaves it when the character is in it already.
  virtual void OnSetTeam(Team team) = 0;
};

}  // namespace game
