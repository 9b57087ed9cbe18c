// MeshCreatorLoader: the scene's store of dug ground, per save slot. For a slot of key name K and each
// diggable mesh numbered n (its place among every MeshCreator under the loader, shown or not, in
// hierarchy order), the save store's default file holds K + "deletedVertices" + n (the mesh's recorded
// digs) and the grid mask's lists under "ActiveMask" / "DestroyedMask" + K + "_" + n. The caller (the
// save system) passes its open slot's record. Saving comes before the liquids; loading after them.
#pragma once
#include <string>
#include <vector>

#include "foundation/game_namespace.h"
#include "foundation/saving/save_game_struct.h"
#include "platform/core/component.h"
#include "platform/core/engine_statics.h"

namespace game {

class MeshCreator;

class MeshCreatorLoader : public Behaviour {
 public:
  // The loader of the open scene, found on first use; nullptr when the scene has none.
  static MeshCreatorLoader* Current();

  // The diggable meshes under the loader; a mesh's place is its mesh number.
  std::vector<Ref<MeshCreator>> meshCreator;

  // Writes every mesh's digs and mask lists under the slot's key name.
  void Save(const SaveGameStruct& slot);
  // Replays the slot's digs on each mesh (colliders rebuilt once per mesh), then loads its mask. A
  // recorded triangle index outside the mesh's triangle array at its turn is skipped with a log line and
  // left out of the mesh's record. A slot without keys leaves the ground as it is.
  void Load(const SaveGameStruct& slot);

  // The keys of mesh n of a slot.
  static std::string DigsKey(const std::string& keyName, int n);
  static std::string MaskKey(const std::string& keyName, int n);

  // Fills meshCreator from the hierarchy (inactive meshes included) when it is empty.
  void CollectMeshes();

  void OnDestroy() override;

  template <class V> void Visit(V& v) { v("meshCreator", meshCreator); }

 private:
  static inline Ref<MeshCreatorLoader> _current;
  static inline const bool staticsReset_ = ResetOnEngineReset(_current);
};

}  // namespace game
