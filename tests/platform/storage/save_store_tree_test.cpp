/*
 * Saves a small GameObject tree, destroys it, and loads it back under another parent. The
 * component's fields travel through its Visit function, and an object reference must come back
 * pointing into the new tree. Input that holds no tree gives a null result.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/serial/type_registry.h"
#include "platform/storage/save_store.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace engine {
namespace {

// Carries a number, a string and an object reference, so one component covers plain values as well
// as a link that has to be resolved again on load.
class StoredCargo : public Behaviour {
 public:
  int count = 0;
  std::string label;
  Ref<GameObject> owner;
  template <class V> void Visit(V& v) {
    v("count", count);
    v("label", label);
    v("owner", owner);
  }
};
// Registration ties the type to its name, which loading needs to create the component from stored
// data.
ENGINE_REGISTER_COMPONENT(StoredCargo);

using SaveStoreTreeTest = DataFolderTest;

TEST_F(SaveStoreTreeTest, ObjectTreeSurvivesARestart) {
  auto* crate = new GameObject("Crate");
  auto* lid = new GameObject("Lid");
  lid->transform()->SetParent(crate->transform());
  auto* cargo = lid->AddComponent<StoredCargo>();
  cargo->count = 12;
  cargo->label = "nails";
  // The reference points up the tree, from a component on the child to the root.
  cargo->owner = crate;
  SaveStore::SaveObjectTree("tree", crate, "Slot0");
  // With the original gone and the cache cleared, the loaded tree can only come from the file.
  DestroyImmediate(crate);
  SaveStore::ClearCache();

  auto* holder = new GameObject("Registry");
  GameObject* loaded = SaveStore::LoadObjectTree("tree", holder->transform(), "Slot0");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name, "Crate");
  EXPECT_EQ(loaded->transform()->parent(), holder->transform());
  ASSERT_EQ(loaded->transform()->children().size(), 1u);
  auto* got = loaded->transform()->children()[0]->gameObject()->GetComponent<StoredCargo>();
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->count, 12);
  EXPECT_EQ(got->label, "nails");
  EXPECT_EQ(got->owner.Get(), loaded) << "references inside the tree point at the loaded copy";
}

TEST_F(SaveStoreTreeTest, MissingOrMalformedTreeGivesNull) {
  EXPECT_EQ(SaveStore::LoadObjectTree("tree", nullptr), nullptr);
  // The key exists now but holds a number, which, unlike the absent key above, is logged.
  SaveStore::Save("tree", 5);
  LogCapture log;
  EXPECT_EQ(SaveStore::LoadObjectTree("tree", nullptr), nullptr);
  EXPECT_FALSE(log.lines.empty());
  // Saving a null root leaves no key behind.
  SaveStore::SaveObjectTree("empty", nullptr);
  EXPECT_FALSE(SaveStore::KeyExists("empty"));
}

}  // namespace
}  // namespace engine
