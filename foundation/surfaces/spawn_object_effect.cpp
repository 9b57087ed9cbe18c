/*
 * Chooses an impact's effect template by damage and registers the loaders for both kinds of effect
 * asset. A request for the base type may return the damage kind, depending on the document's type.
 */
#include "foundation/surfaces/spawn_object_effect.h"

#include "foundation/utils/data_asset.h"

namespace game {

GameObject* SpawnObjectEffectDamage::GetEffectByDamage(float damage) const {
  // Both bounds are exclusive: 75 gives Prefab, 100 gives HighDamagePrefab.
  return (damage > 50 && damage < 100) ? Prefab.Get() : HighDamagePrefab.Get();
}

namespace {
bool RegisterLoaders() {
  Resources::RegisterLoader<SpawnObjectEffect>([](const std::string& path) -> std::shared_ptr<SpawnObjectEffect> {
    Json doc;
    if (!DataAssets::ReadDocument(path, doc)) return nullptr;
    if (doc.value("type", std::string()) == "SpawnObjectEffectDamage") {
      auto asset = std::make_shared<SpawnObjectEffectDamage>();
      DataAssets::ReadFields(*asset, doc, "SpawnObjectEffectDamage");
      return asset;
    }
    auto asset = std::make_shared<SpawnObjectEffect>();
    DataAssets::ReadFields(*asset, doc, "SpawnObjectEffect");
    return asset;
  });
  DataAssets::RegisterLoader<SpawnObjectEffectDamage>("SpawnObjectEffectDamage");
  return true;
}
// This constant exists for its initialiser, which registers the loaders during static
// initialisation.
[[maybe_unused]] const bool registered = RegisterLoaders();
}  // namespace

}  // namespace game
