/*
 * Resolves a surface tag to its impact type by a linear scan, returning a reference into the table
 * itself.
 */
#include "foundation/surfaces/surfaces.h"

#include "foundation/utils/data_asset.h"

namespace game {

const Surfaces::ImpactType& Surfaces::GetHitEffect(const std::string& tag) const {
  for (const ImpactType& t : ImpactTypes)
    if (t.Tag == tag) return t;
  return Default;
}

namespace {
[[maybe_unused]] const bool registered = (DataAssets::RegisterLoader<Surfaces>("Surfaces"), true);
}  // namespace

}  // namespace game
