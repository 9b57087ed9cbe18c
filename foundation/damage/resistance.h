// Resistance in percent: the share of damage an object shrugs off.
#pragma once

namespace game {

// Damage left after a resistance of percent (0 lets it all through, 100 stops it, above 100 heals,
// below 0 adds to it): damage - damage × percent / 100.
constexpr float ReduceByResistance(float damage, float percent) { return damage - damage * percent / 100; }

}  // namespace game
