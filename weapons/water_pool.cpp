#include "weapons/water_pool.h"

#include "platform/core/log.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"

namespace game {

void WaterPool::Awake() { current_ = this; }

void WaterPool::OnDestroy() {
  if (current_.Get() == this) current_ = {};
}

void WaterPool::Start() {
  Fill(water, prefab.Get(), kDropCount);
  Fill(lava, lavaPrefab.Get(), kDropCount);
  Fill(impact, impactPrefab.Get(), kImpactCount);
  Fill(ruberoid, ruberoidPrefab.Get(), kDropCount);
}

void WaterPool::Fill(Kind& kind, const GameObject* templ, int count) {
  if (!templ) return;
  kind.drops.reserve(count);
  for (int i = 0; i < count; ++i) {
    GameObject* drop = Instantiate(templ, transform());
    drop->SetActive(false);
    kind.drops.emplace_back(drop);
  }
}

GameObject* WaterPool::Next(Kind& kind, const char* name) {
  if (kind.drops.empty()) {
    if (!kind.reportedEmpty) Log::Warning("WaterPool: no ", name, " drop template; nothing is poured");
    kind.reportedEmpty = true;
    return nullptr;
  }
  GameObject* drop = kind.drops[kind.cursor % kind.drops.size()].Get();
  kind.cursor = (kind.cursor + 1) % static_cast<int>(kind.drops.size());
  if (drop) drop->SetActive(false);
  return drop;
}

void WaterPool::ClearAll() {
  for (Kind* kind : {&water, &lava, &impact, &ruberoid})
    for (const Ref<GameObject>& drop : kind->drops)
      if (GameObject* g = drop.Get()) g->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(WaterPool);

}  // namespace game
