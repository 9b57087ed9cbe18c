/*
 * Moves dig records and mask lists between the meshes and the save store. Save and Load both call
 * CollectMeshes first, because a mesh's position in that list is part of its keys; if the order
 * changes between the two, digs are replayed on the wrong mesh. Load repeats the ground deletions
 * in their recorded order, rebuilds the colliders, and then lets the mask restore its own cells.
 */
#include "weapons/mesh_creator_loader.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"
#include "weapons/mesh_creator.h"
#include "weapons/mesh_creator_generate_grid_mask.h"

namespace game {

ENGINE_REGISTER_COMPONENT(MeshCreatorLoader);

MeshCreatorLoader* MeshCreatorLoader::Current() {
  // The search includes inactive objects and is repeated whenever the cached reference is empty.
  if (!_current) _current = FindObjectOfType<MeshCreatorLoader>(true);
  return _current.Get();
}

void MeshCreatorLoader::OnDestroy() {
  // Another loader being destroyed must not clear the cached one.
  if (_current.Get() == this) _current = {};
}

std::string MeshCreatorLoader::DigsKey(const std::string& keyName, int n) {
  return keyName + "deletedVertices" + std::to_string(n);
}

// The separator keeps slot 1's mesh 12 apart from slot 11's mesh 2.
std::string MeshCreatorLoader::MaskKey(const std::string& keyName, int n) { return keyName + "_" + std::to_string(n); }

void MeshCreatorLoader::CollectMeshes() {
  // One empty reference is enough to gather the whole list again, not just an empty list.
  bool missing = meshCreator.empty();
  for (const auto& m : meshCreator) missing = missing || !m;
  if (!missing) return;
  meshCreator.clear();
  for (MeshCreator* m : gameObject()->GetComponentsInChildren<MeshCreator>(true)) meshCreator.emplace_back(m);
}

void MeshCreatorLoader::Save(const SaveGameStruct& slot) {
  CollectMeshes();
  SaveStore::Batch batch;
  for (int n = 0; n < int(meshCreator.size()); ++n) {
    MeshCreator* mesh = meshCreator[size_t(n)].Get();
    // A skipped mesh still uses up its number, so the keys of the others don't move.
    if (!mesh) continue;
    SaveStore::Save(DigsKey(slot.keyName, n), mesh->removedTriangles);
    if (auto* mask = mesh->GetComponent<MeshCreatorGenerateGridMask>()) mask->Save(MaskKey(slot.keyName, n));
  }
}

void MeshCreatorLoader::Load(const SaveGameStruct& slot) {
  CollectMeshes();
  for (int n = 0; n < int(meshCreator.size()); ++n) {
    MeshCreator* mesh = meshCreator[size_t(n)].Get();
    if (!mesh) continue;
    const std::string key = DigsKey(slot.keyName, n);
    // A stored empty list still counts: it clears the record and refreshes the colliders.
    if (SaveStore::KeyExists(key)) {
      mesh->removedTriangles.clear();
      for (int triangle : SaveStore::Load(key, std::vector<int>{})) {
        if (mesh->deletePolygonDontUpdateColliders(triangle)) {
          // Only digs that took effect are recorded again, so the next save leaves out the skipped
          // ones.
          mesh->removedTriangles.push_back(triangle);
        } else {
          Log::Warning(mesh->name(), ": saved dig at triangle ", triangle, " is outside its ", mesh->triangleCount(),
                       " triangles; skipped");
        }
      }
      mesh->updateColliderEdges();
    }
    if (auto* mask = mesh->GetComponent<MeshCreatorGenerateGridMask>()) mask->Load(MaskKey(slot.keyName, n));
  }
}

}  // namespace game
