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

void WaterPool::Fill(std::vector<Ref<GameObject>>& pool, const GameObject* templ, int count) {
  if (!templ) {
    Log::Warning("WaterPool: a drop template is missing; that pool stays empty");
    return;
  }
  pool.reserve(count);
  for (int i = 0; i < count; ++i) {
    GameObject* drop = Instantiate(templ, transform());
    drop->SetActive(false);
    pool.emplace_back(drop);
  }
}

GameObject* WaterPool::Next(std::vector<Ref<GameObject>>& pool, int& cursor) {
  if (pool.empty()) return nullptr;
  GameObject* drop = pool[cursor % pool.size()].Get();
  cursor = (cursor + 1) % static_cast<int>(pool.size());
  if (drop) drop->SetActive(false);
  return drop;
}

void WaterPool::ClearAll() {
  for (auto* pool : {&water, &lava, &impact, &ruberoid})
    for (const Ref<GameObject>& drop : *pool)
      if (GameObject* g = drop.Get()) g->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(WaterPool);

}  // namespace game
