/*
 * Builds a JSON snapshot of the liquid pools and diggable meshes by reading their live state,
 * changing nothing.
 */
#include "weapons/environment_state_dump.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "weapons/mesh_creator.h"
#include "weapons/water_pool.h"

namespace game {

namespace {
// Entries whose object is gone or inactive in the hierarchy are skipped, so a list of five with
// one destroyed and one switched off reports 3.
engine::Json Pool(int cursor, const std::vector<Ref<Transform>>& active) {
  int inWorld = 0;
  for (const Ref<Transform>& t : active) inWorld += t && t->gameObject()->activeInHierarchy();
  return {{"cursor", cursor}, {"active", inWorld}};
}
}  // namespace

engine::Json DumpEnvironment() {
  engine::Json pools = engine::Json::object();
  // With no current pool, "pools" stays an empty object rather than null, so the key is present
  // either way.
  if (WaterPool* pool = WaterPool::Current())
    pools = {{"water", Pool(pool->index, pool->activeWater)},
             {"lava", Pool(pool->lavaIndex, pool->activeLava)},
             {"ruberoid", Pool(pool->ruberoidIndex, pool->activeRuberoid)}};
  engine::Json meshes = engine::Json::array();
  for (MeshCreator* mesh : FindObjectsOfType<MeshCreator>())
    meshes.push_back({{"name", mesh->gameObject()->name},
                      {"digs", mesh->removedTriangles.size()},
                      {"removedTriangles", mesh->removedTriangles}});
  return {{"pools", pools}, {"meshes", meshes}};
}

}  // namespace game
