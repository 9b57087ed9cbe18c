// The map grid on the real scene registry: removing cells, the registry's redo and clear-all, the
// per-slot store.
#include "weapons/map_grid.h"

#include "platform/physics/physics2d.h"
#include "platform/storage/save_store.h"
#include "tests/editing/editing_fixture.h"
#include "weapons/grid_from_sprite.h"
#include "weapons/map_grid_cell.h"

namespace game::test {
namespace {

class MapGridTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    auto* g = new GameObject("MapGrid");
    grid = g->AddComponent<MapGrid>();
    for (int i = 0; i < 6; ++i) {
      auto* cell = new GameObject("Cell" + std::to_string(i));
      cell->transform()->SetParent(g->transform());
      cell->transform()->SetPosition({0, -0.5f - i});  // a column of unit cells going down from y = 0
      cell->AddComponent<Cell>();
      cell->AddComponent<BoxCollider2D>();
      grid->Cells.emplace_back(cell);
    }
    Frames(1);
  }
  GameObject* CellAt(int i) const { return grid->Cells[i].Get(); }
  MapGrid* grid = nullptr;
};

TEST_F(MapGridTest, CurrentFindsTheScenesGridAndForgetsItWhenDestroyed) {
  EXPECT_EQ(MapGrid::Current(), grid);
  DestroyImmediate(grid->gameObject());
  EXPECT_EQ(MapGrid::Current(), nullptr);
}

// A removed cell goes inactive onto the registry's removed stack; redo shows it again while its number
// stays recorded; removing it again records it once more, not twice; AddCell forgets it.
TEST_F(MapGridTest, ARemovedCellComesBackByRedoWithItsNumberKept) {
  grid->RemoveCell(CellAt(4));
  grid->RemoveCell(CellAt(1));
  EXPECT_EQ(grid->RemovedCells, (std::vector<int>{4, 1}));
  EXPECT_FALSE(CellAt(4)->activeSelf());
  ASSERT_EQ(registry->deletedObjects.size(), 2u);
  EXPECT_EQ(registry->deletedObjects.back().Get(), CellAt(1));

  registry->Redo();
  EXPECT_TRUE(CellAt(1)->activeSelf());
  EXPECT_EQ(CellAt(1)->transform()->parent(), grid->transform());  // stays in the grid
  EXPECT_EQ(grid->RemovedCells, (std::vector<int>{4, 1}));

  grid->RemoveCell(CellAt(1));
  EXPECT_EQ(grid->RemovedCells, (std::vector<int>{4, 1}));
  grid->AddCell(CellAt(1));
  grid->AddCell(CellAt(4));
  EXPECT_TRUE(grid->RemovedCells.empty());
  EXPECT_TRUE(CellAt(4)->activeSelf());
}

// Digging down a column as the ground digger does: a ray from above hits the top cell left, which is
// removed; the next ray in the stepped world passes where it was and hits the cell below.
TEST_F(MapGridTest, ARayDigsThroughTheColumnCellByCell) {
  for (int expected = 0; expected < 3; ++expected) {
    RaycastHit2D hit = Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.colliderPtr()->gameObject(), CellAt(expected));
    MapGrid::Current()->RemoveCell(hit.colliderPtr()->gameObject());
    Frames(1);
  }
  EXPECT_EQ(grid->RemovedCells, (std::vector<int>{0, 1, 2}));
}

// Objects that are not cells of the grid are ignored by both operations.
TEST_F(MapGridTest, ObjectsOutsideTheGridAreIgnored) {
  auto* stranger = new GameObject("Stranger");
  stranger->AddComponent<Cell>();
  grid->RemoveCell(stranger);
  grid->RemoveCell(nullptr);
  grid->AddCell(stranger);
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_TRUE(grid->RemovedCells.empty());
  EXPECT_TRUE(registry->deletedObjects.empty());
}

// Clear-all destroys the removed cells with the rest of the removed stack.
TEST_F(MapGridTest, ClearAllDestroysRemovedCells) {
  grid->RemoveCell(CellAt(2));
  registry->ClearAllNoAds();
  Frames(1);
  EXPECT_FALSE(grid->Cells[2]);
  EXPECT_TRUE(grid->Cells[3]);
}

// The store per slot: the numbers written under "MapCells" + key name come back and hide their cells;
// another slot and a slot without the key restore nothing; numbers outside the grid are skipped.
TEST_F(MapGridTest, RemovedCellsAreStoredPerSlot) {
  SaveGameStruct slot1{.index = 1, .keyName = SaveGameStruct::KeyNameFor(1)};
  SaveGameStruct slot2{.index = 2, .keyName = SaveGameStruct::KeyNameFor(2)};
  grid->RemoveCell(CellAt(5));
  grid->RemoveCell(CellAt(0));
  grid->Save(slot1);
  EXPECT_EQ(SaveStore::Load("MapCellsmyGameObject1", std::vector<int>{}), (std::vector<int>{5, 0}));

  for (GameObject* c : {CellAt(5), CellAt(0)}) c->SetActive(true);
  grid->Load(slot2);
  EXPECT_TRUE(grid->RemovedCells.empty());
  grid->Load(slot1);
  EXPECT_EQ(grid->RemovedCells, (std::vector<int>{5, 0}));
  EXPECT_FALSE(CellAt(5)->activeSelf());
  EXPECT_FALSE(CellAt(0)->activeSelf());
  EXPECT_TRUE(CellAt(3)->activeSelf());

  SaveStore::Save("MapCellsmyGameObject2", std::vector<int>{3, 6, -1, 3});
  LogCapture log;
  grid->Load(slot2);
  EXPECT_EQ(grid->RemovedCells, (std::vector<int>{3}));
  EXPECT_FALSE(CellAt(3)->activeSelf());
  EXPECT_TRUE(log.Contains("MapCellsmyGameObject2"));
}

// The grid sized to a sprite: 3 × 2 units in cells of 0.5 (or nothing without a usable cell size).
TEST_F(MapGridTest, GridFromSpriteCountsTheCellsTheSpriteHolds) {
  auto* g = new GameObject("Ground");
  auto* renderer = g->AddComponent<SpriteRenderer>();
  renderer->sprite = Sprite::Create(Texture2D::Solid(300, 200, {255, 255, 255, 255}), {0, 0, 300, 200});
  auto* fromSprite = g->AddComponent<GridFromSprite>();
  fromSprite->Sprite = renderer;
  fromSprite->CellSize = 0.5f;
  fromSprite->OnValidate();
  EXPECT_FLOAT_EQ(fromSprite->CellsCount.x, 6);
  EXPECT_FLOAT_EQ(fromSprite->CellsCount.y, 4);
  EXPECT_FLOAT_EQ(fromSprite->CellsCount.z, 0);
  fromSprite->CellSize = 0;
  fromSprite->OnValidate();
  EXPECT_FLOAT_EQ(fromSprite->CellsCount.x, 6);
}

}  // namespace
}  // namespace game::test
