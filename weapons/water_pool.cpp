/*
 * Keeps ready-made drops and hands them out by moving a cursor, so pouring creates no objects
 * apart from replacing a lost ruberoid drop. Start fills each pool with inactive copies, and the
 * Get methods share Next for choosing a slot. The active lists are separate from the pools: they
 * record which drops lie in the world, and Save reads them alone. Load goes back through the Get
 * methods, so restored drops use up cursor positions like poured ones.
 */
#include "weapons/water_pool.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"
#include "weapons/lava.h"
#include "weapons/ruberoid.h"

namespace game {

namespace {
// Indexed by Kind, so the order must match that enum.
constexpr const char* kKindNames[] = {"water", "lava", "impact", "ruberoid"};
}  // namespace

void WaterPool::Awake() { current_ = this; }

void WaterPool::OnDestroy() {
  // A newer pool may have woken before this one is destroyed; its registration must then survive.
  if (current_.Get() == this) current_ = {};
}

void WaterPool::Start() {
  Fill(water, prefab.Get(), kDropCount);
  Fill(lava, lavaPrefab.Get(), kDropCount);
  Fill(impact, impactPrefab.Get(), kImpactCount);
  Fill(ruberoid, ruberoidPrefab.Get(), kDropCount);
}

// A drop that enables itself on creation lists itself and leaves the list again on this deactivation.
GameObject* WaterPool::NewCopy(const GameObject* templ) {
  GameObject* drop = Instantiate(templ, transform());
  drop->SetActive(false);
  return drop;
}

void WaterPool::Fill(std::vector<Ref<GameObject>>& drops, const GameObject* templ, int count) {
  if (!templ) return;
  drops.reserve(count);
  for (int i = 0; i < count; ++i) drops.emplace_back(NewCopy(templ));
}

Ref<GameObject>* WaterPool::Next(std::vector<Ref<GameObject>>& drops, int& cursor, Kind kind) {
  // This test also guards the modulo below against a size of zero. A request made before Start has
  // filled the pools lands here too and uses up the kind's single warning.
  if (drops.empty()) {
    if (!reportedEmpty_[kind]) Log::Warning("WaterPool: no ", kKindNames[kind], " drop template; nothing is poured");
    reportedEmpty_[kind] = true;
    return nullptr;
  }
  // With 400 drops and the cursor at 399, this picks slot 399 and the cursor returns to 0.
  Ref<GameObject>* slot = &drops[static_cast<size_t>(cursor) % drops.size()];
  cursor = (cursor + 1) % static_cast<int>(drops.size());
  return slot;
}

GameObject* WaterPool::Prepared(GameObject* drop, float scale) {
  if (!drop) return nullptr;
  drop->transform()->SetLocalScale({scale, scale, 0});
  // A reused drop may carry changed physics settings from its last use, so they are restored on
  // every handout.
  if (auto* liquid = drop->GetComponent<Lava>()) liquid->EnableStartProprierties();
  return drop;
}

GameObject* WaterPool::GetWater() {
  Ref<GameObject>* slot = Next(water, index, kWaterKind);
  return slot ? Prepared(slot->Get(), kWaterScale) : nullptr;
}

GameObject* WaterPool::GetLava() {
  Ref<GameObject>* slot = Next(lava, lavaIndex, kLavaKind);
  return slot ? Prepared(slot->Get(), kLavaScale) : nullptr;
}

GameObject* WaterPool::GetRuberoid() {
  Ref<GameObject>* slot = Next(ruberoid, ruberoidIndex, kRuberoidKind);
  if (!slot) return nullptr;
  // Writing through the slot puts the new copy into the pool itself, so later rounds find it
  // there.
  if (!slot->Get() && ruberoidPrefab) *slot = NewCopy(ruberoidPrefab.Get());
  return slot->Get();
}

GameObject* WaterPool::GetImpact() {
  Ref<GameObject>* slot = Next(impact, impactIndex, kImpactKind);
  GameObject* effect = slot ? slot->Get() : nullptr;
  // With all effects in use, this cuts short the one handed out longest ago.
  if (effect) effect->SetActive(false);
  return effect;
}

void WaterPool::AddTo(std::vector<Ref<Transform>>& list, const GameObject* drop) {
  if (!drop) return;
  Ref<Transform> t(drop->transform());
  if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}

void WaterPool::RemoveFrom(std::vector<Ref<Transform>>& list, const GameObject* drop) {
  if (!drop) return;
  auto it = std::find(list.begin(), list.end(), Ref<Transform>(drop->transform()));
  if (it != list.end()) list.erase(it);
}

std::vector<Vec2> WaterPool::PositionsOf(const std::vector<Ref<Transform>>& list) {
  std::vector<Vec2> positions;
  positions.reserve(list.size());
  // Transforms whose object is gone are skipped, so the result can be shorter than the list.
  for (const Ref<Transform>& t : list)
    if (const Transform* drop = t.Get()) positions.emplace_back(drop->position());
  return positions;
}

void WaterPool::Save(const SaveGameStruct& saveGameStruct) {
  std::vector<Vec2> lavaPositions = PositionsOf(activeLava);
  std::vector<Vec2> waterPositions = PositionsOf(activeWater);
  std::vector<Vec2> ruberoidPositions = PositionsOf(activeRuberoid);
  // Declared ahead of the three writes so that it stays alive across all of them, until the method
  // returns.
  SaveStore::Batch batch;
  SaveStore::Save(LavaKey(saveGameStruct), lavaPositions);
  SaveStore::Save(WaterKey(saveGameStruct), waterPositions);
  SaveStore::Save(RuberoidKey(saveGameStruct), ruberoidPositions);
}

std::vector<Vec2> WaterPool::LoadPositions(const std::string& key) {
  std::vector<Vec2> positions = SaveStore::Load(key, std::vector<Vec2>{});
  auto bad = std::remove_if(positions.begin(), positions.end(),
                            [](Vec2 p) { return !std::isfinite(p.x) || !std::isfinite(p.y); });
  if (bad != positions.end()) {
    // The count comes from the iterators, so it has to be logged before erase invalidates them.
    Log::Warning("WaterPool: skipped ", positions.end() - bad, " saved drop positions that are not finite under ", key);
    positions.erase(bad, positions.end());
  }
  return positions;
}

void WaterPool::Load(const SaveGameStruct& saveGameStruct) {
  // All three lists are read before any drop is placed, because placing drops changes the active
  // lists.
  const std::vector<Vec2> lavaPositions = LoadPositions(LavaKey(saveGameStruct));
  const std::vector<Vec2> waterPositions = LoadPositions(WaterKey(saveGameStruct));
  const std::vector<Vec2> ruberoidPositions = LoadPositions(RuberoidKey(saveGameStruct));
  auto place = [](GameObject* drop, Vec2 p) {
    if (!drop) return;
    drop->SetActive(true);  // its enable hook lists it
    drop->transform()->SetPosition({p.x, p.y, 0});
  };
  // A list longer than the pool wraps round and moves drops placed earlier in this loop. A missing
  // template gives null, which place ignores.
  for (Vec2 p : lavaPositions) place(GetLava(), p);
  for (Vec2 p : waterPositions) place(GetWater(), p);
  for (Vec2 p : ruberoidPositions) {
    GameObject* drop = GetRuberoid();
    // An empty pool would give null for every remaining position as well.
    if (!drop) break;
    // A reused drop may still hang under the object it stuck to; back under the pool, it no longer
    // shares that object's fate.
    drop->transform()->SetParent(transform());
    drop->transform()->SetPosition({p.x, p.y, 0});
    drop->SetActive(true);
    AddRuberoidToActive(drop);
    Ruberoid::SetInPlace(drop);
  }
}

void WaterPool::ClearAll() {
  // Runs to the longer pool's size, and each pool checks its own bound, since either may be empty.
  // Walking the pools rather than the active lists matters: drops unlist themselves when switched
  // off, which would disturb a loop over those lists.
  for (size_t i = 0; i < std::max(water.size(), lava.size()); ++i) {
    if (i < water.size())
      if (GameObject* g = water[i].Get()) g->SetActive(false);
    if (i < lava.size())
      if (GameObject* g = lava[i].Get()) g->SetActive(false);
  }
  for (auto* kind : {&impact, &ruberoid})
    for (const Ref<GameObject>& drop : *kind)
      if (GameObject* g = drop.Get()) g->SetActive(false);
}

ENGINE_REGISTER_COMPONENT(WaterPool);

}  // namespace game
