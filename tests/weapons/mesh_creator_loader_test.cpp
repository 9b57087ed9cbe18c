// The grid mask and the dug-ground store: drawing and digging cells, and restoring a slot's ground.
#include "weapons/mesh_creator_loader.h"

#include "platform/serial/templates.h"
#include "tests/platform/storage/data_folder_fixture.h"
#include "tests/weapons/ground_fixture.h"

namespace game::test {
namespace {

class GroundStoreTest : public DataFolderTest {
 protected:
  // The sandbox's shape: a loader above a map whose ground has its mask.
  MeshCreator* MakeScene(int w = 6, int h = 3) {
    loader = (new GameObject("MeshCreatorLoader"))->AddComponent<MeshCreatorLoader>();
    MeshCreator* ground = MakeGround(w, h, {}, 1, 1, false, loader->transform());
    AddMask(ground);
    return ground;
  }
  static SaveGameStruct Slot(int index) {
    SaveGameStruct s;
    s.index = index;
    s.keyName = SaveGameStruct::KeyNameFor(index);
    return s;
  }
  MeshCreatorLoader* loader = nullptr;
};

using Mask = MeshCreatorGenerateGridMask;

TEST_F(GroundStoreTest, EffectiveRadiusOfADraw) {
  const std::pair<float, float> cases[] = {{15, 1.875f}, {-15, 1.875f}, {8, 1}, {100, 4}, {0, 0}};
  for (auto [radius, reach] : cases) EXPECT_FLOAT_EQ(Mask::EffectiveRadius(radius), reach) << radius;
}

TEST_F(GroundStoreTest, ADrawShowsTheCellsInReachOnce) {
  Mask* mask = AddMask(MakeGround(6, 3));
  // Cell 8 (column 2, row 1) and every cell within 1.875 of its centre: its row and column
  // neighbours and its diagonals.
  for (int pour = 0; pour < 3; ++pour) mask->DrawMaksAtPoint({2.5f, 1.5f, 0}, 15);
  EXPECT_EQ(mask->activemask, (std::vector<int>{1, 2, 3, 7, 8, 9, 13, 14, 15}));
  for (int n : mask->activemask) EXPECT_TRUE(mask->CellShown(n));
  EXPECT_FALSE(mask->CellShown(4));
}

TEST_F(GroundStoreTest, TheNearestCellIsDug) {
  MeshCreator* ground = MakeGround(6, 3);
  Mask* mask = AddMask(ground);
  mask->DrawMaksAtPoint({1, 1, 0}, 8);  // reach 1: the four cells around the corner (1, 1)
  ASSERT_EQ(mask->activemask, (std::vector<int>{0, 1, 6, 7}));
  mask->HideAtPoint({1.4f, 0.7f, 0});  // nearest centre: cell 1 at (1.5, 0.5)
  mask->HideAtPoint({1, 1, 0});        // four at the same distance: the lowest number left, 0
  mask->HideAtPoint({5.9f, 2.9f, 0});  // hidden cells are dug too
  EXPECT_EQ(mask->destroyedmask, (std::vector<int>{1, 0, 17}));
  EXPECT_EQ(mask->activemask, (std::vector<int>{6, 7}));
  Frames(1);
  EXPECT_FALSE(mask->CellExists(1));
  EXPECT_EQ(mask->Cells[1].cellTransform.Get(), nullptr);
  EXPECT_EQ(ground->triangleCount(), 36);  // the ground behind is the digger's to delete
  // A draw skips destroyed cells.
  mask->DrawMaksAtPoint({1, 1, 0}, 8);
  EXPECT_EQ(mask->activemask, (std::vector<int>{6, 7}));
}

TEST_F(GroundStoreTest, DiggingShownCellsInReachTakesTheGroundBehindThem) {
  MeshCreator* ground = MakeGround(6, 3);
  Mask* mask = AddMask(ground);
  mask->DrawMaksAtPoint({1, 1, 0}, 8);      // cells 0, 1, 6, 7
  mask->HideAtPoint({0.5f, 0.5f, -5}, 12);  // reach 1.5 from the centre of cell 0: all four
  EXPECT_EQ(mask->destroyedmask, (std::vector<int>{0, 1, 6, 7}));
  EXPECT_TRUE(mask->activemask.empty());
  EXPECT_EQ(ground->triangleCount(), 36 - 8);
  EXPECT_TRUE(ground->removedTriangles.empty());  // not a dig of the record
  EXPECT_FALSE(RayAt({1.5f, 1.5f}));
  EXPECT_TRUE(RayAt({2.5f, 0.5f}));  // hidden cells in reach stay
  EXPECT_FALSE(Outline(ground)->OverlapPoint({0.5f, 1.5f}));
}

TEST_F(GroundStoreTest, DrawDigSaveAndLoadRestoreTheGroundAndBothLists) {
  MeshCreator* ground = MakeScene();
  Mask* mask = ground->GetComponent<Mask>();
  mask->DrawMaksAtPoint({2.5f, 2.5f, 0}, 15);
  ASSERT_TRUE(DigAt(ground, {2.5f, 2.5f}));  // drawn, then dug
  ASSERT_TRUE(DigAt(ground, {2.5f, 1.5f}));
  ASSERT_TRUE(DigAt(ground, {0.5f, 0.5f}));
  loader->Save(Slot(3));
  const std::vector<int> dugTriangles = Triangles(ground), digs = ground->removedTriangles, shown = mask->activemask,
                         dug = mask->destroyedmask;
  ASSERT_EQ(dug, (std::vector<int>{14, 8, 0}));
  ASSERT_EQ(shown, (std::vector<int>{7, 9, 13, 15}));
  Engine::Reset();

  MeshCreator* fresh = MakeScene();
  Mask* freshMask = fresh->GetComponent<Mask>();
  MeshCreatorLoader::Current()->Load(Slot(3));
  EXPECT_EQ(Triangles(fresh), dugTriangles);
  EXPECT_EQ(fresh->removedTriangles, digs);
  EXPECT_EQ(freshMask->activemask, shown);
  EXPECT_EQ(freshMask->destroyedmask, dug);
  EXPECT_TRUE(freshMask->CellShown(13));
  EXPECT_FALSE(freshMask->CellExists(14));
  EXPECT_FALSE(RayAt({2.5f, 1.5f}));
  EXPECT_FALSE(Outline(fresh)->OverlapPoint({2.5f, 1.5f}));
  // Later digs extend the loaded record.
  ASSERT_TRUE(DigAt(fresh, {5.5f, 0.5f}));
  EXPECT_EQ(fresh->removedTriangles.size(), 4u);
  // A slot without keys leaves the ground alone.
  MeshCreatorLoader::Current()->Load(Slot(4));
  EXPECT_EQ(fresh->triangleCount(), 28);
}

TEST_F(GroundStoreTest, BadSavedIndicesAndCellsAreSkipped) {
  MeshCreator* ground = MakeScene();
  const SaveGameStruct slot = Slot(2);
  SaveStore::Save(MeshCreatorLoader::DigsKey(slot.keyName, 0), std::vector<int>{4, 500, -1, 0});
  SaveStore::Save("ActiveMask" + MeshCreatorLoader::MaskKey(slot.keyName, 0), std::vector<int>{3, 3, 99, -2, 5});
  SaveStore::Save("DestroyedMask" + MeshCreatorLoader::MaskKey(slot.keyName, 0), std::vector<int>{2, 18, 2, 5});
  LogCapture log;
  loader->Load(slot);
  EXPECT_EQ(ground->removedTriangles, (std::vector<int>{4, 0}));
  EXPECT_EQ(ground->triangleCount(), 32);
  Mask* mask = ground->GetComponent<Mask>();
  EXPECT_EQ(mask->activemask, (std::vector<int>{3}));
  EXPECT_EQ(mask->destroyedmask, (std::vector<int>{2, 5}));
  EXPECT_TRUE(log.Contains("triangle 500"));
  EXPECT_TRUE(log.Contains("triangle -1"));
  EXPECT_TRUE(log.Contains("cell 99"));
  EXPECT_TRUE(log.Contains("cell 18"));
}

TEST_F(GroundStoreTest, KeysStayApartAcrossSlotsAndMeshes) {
  EXPECT_NE(MeshCreatorLoader::MaskKey(SaveGameStruct::KeyNameFor(1), 12),
            MeshCreatorLoader::MaskKey(SaveGameStruct::KeyNameFor(11), 2));
  EXPECT_NE(MeshCreatorLoader::DigsKey(SaveGameStruct::KeyNameFor(1), 12),
            MeshCreatorLoader::DigsKey(SaveGameStruct::KeyNameFor(11), 2));
  EXPECT_EQ(MeshCreatorLoader::DigsKey("myGameObject1", 0), "myGameObject1deletedVertices0");
}

TEST_F(GroundStoreTest, MeshNumbersCountHiddenMapsToo) {
  MeshCreator* first = MakeScene(4, 2);
  // A map never shown: its ground, copied from an authored one, has not woken.
  auto* hiddenMap = new GameObject("HiddenMap");
  hiddenMap->transform()->SetParent(loader->transform(), false);
  hiddenMap->SetActive(false);
  MeshCreator* authored = MakeGround(4, 2, {10, 0});
  authored->gameObject()->SetActive(false);
  auto* hidden = Instantiate(authored->gameObject(), hiddenMap->transform())->GetComponent<MeshCreator>();
  MeshCreator* third = MakeGround(4, 2, {20, 0}, 1, 1, false, loader->transform());
  ASSERT_TRUE(DigAt(third, {20.5f, 0.5f}));
  loader->Save(Slot(1));
  ASSERT_EQ(loader->meshCreator.size(), 3u);
  EXPECT_EQ(loader->meshCreator[0].Get(), first);
  EXPECT_EQ(loader->meshCreator[1].Get(), hidden);
  EXPECT_EQ(SaveStore::Load(MeshCreatorLoader::DigsKey("myGameObject1", 2), std::vector<int>{}), std::vector<int>{0});

  // Its digs are restored (and kept for the next save) though it is not shown.
  SaveStore::Save(MeshCreatorLoader::DigsKey("myGameObject1", 1), std::vector<int>{2});
  LogCapture log;
  loader->Load(Slot(1));
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(hidden->removedTriangles, std::vector<int>{2});
  EXPECT_EQ(hidden->triangleCount(), 14);
  EXPECT_EQ(authored->triangleCount(), 16);
}

}  // namespace
}  // namespace game::test
