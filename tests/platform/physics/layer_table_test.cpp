// The project's layer table: names and indices from Layers.json, its matrix in a stepped world, and
// the fallback for damaged files.
#include "platform/physics/layer_table.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/layers.h"
#include "platform/physics/physics2d.h"
#include "platform/serial/resource.h"
#include "tests/platform/physics/physics_fixture.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {
namespace {

// TearDown resets the world but the applied layer table outlives it. A test that applies another
// table therefore has to load the project's table again before it ends.
class LayerTableTest : public PhysicsTest {};

TEST_F(LayerTableTest, EveryEntryOfTheProjectFileRoundTrips) {
  std::string text;
  // An assertion, because parsing the empty text left by a failed read would throw.
  ASSERT_TRUE(Resources::ReadText("Layers", text));
  nlohmann::json doc = nlohmann::json::parse(text);
  ASSERT_GE(doc["layers"].size(), 14u);
  // Compares the raw file with the lookups in both directions, so a name that is skipped or moved
  // to another index shows up.
  for (const auto& e : doc["layers"]) {
    std::string name = e["name"];
    int index = e["index"];
    EXPECT_EQ(LayerMask::NameToLayer(name), index) << name;
    EXPECT_EQ(LayerMask::LayerToName(index), name);
  }
  // The indices templates and game code rely on.
  for (auto [name, index] : {std::pair{"Default", 0},
                             {"Ignore Raycast", 2},
                             {"Water", 4},
                             {"UI", 5},
                             {"Bone", 8},
                             {"Weapon", 9},
                             {"Bullet", 10},
                             {"Vehicle", 12},
                             {"DiggableGround", 16}})
    EXPECT_EQ(LayerMask::NameToLayer(name), index) << name;
  // Bits 8 and 9, so the mask is 256 + 512 = 768.
  EXPECT_EQ(LayerMask::GetMask({"Bone", "Weapon"}), (1u << 8) | (1u << 9));
  EXPECT_GT(SortingLayer::GetLayerValueFromName("Metal"), SortingLayer::GetLayerValueFromName("Default"));
}

struct PassCase {
  // Becomes the suffix of the test's name, where gtest accepts no spaces or punctuation.
  const char* name;
  const char* resting;  // layer of the static block
  const char* falling;  // layer of the box dropped onto it
  bool passes;
};

class LayerPairs : public LayerTableTest, public ::testing::WithParamInterface<PassCase> {};

// The block's top is at 0.5 and the box is 1 high, so a box that collides comes to rest with its
// centre at 1. One that passes falls about 7 m in the 1.2 s and ends far below -1.
TEST_P(LayerPairs, TheProjectMatrixDecidesWhetherBodiesMeet) {
  BoxCollider2D* block = Ground({0, 0}, {4, 1});
  // Both layers are set before the first step, so the bodies never meet under another layer.
  block->gameObject()->layer = LayerMask::NameToLayer(GetParam().resting);
  Rigidbody2D* box = Box({0, 2});
  box->gameObject()->layer = LayerMask::NameToLayer(GetParam().falling);
  Steps(60);
  float y = box->transform()->position().y;
  if (GetParam().passes) EXPECT_LT(y, -1) << "falls through the block";
  else EXPECT_NEAR(y, 1, 0.05f) << "rests on the block";
}

// A layer can ignore itself: two Bullet bodies pass each other, while Bullet still meets Default
// and Bone still meets Bone.
INSTANTIATE_TEST_SUITE_P(Project, LayerPairs,
                         ::testing::Values(PassCase{"BulletThroughBullet", "Bullet", "Bullet", true},
                                           PassCase{"BulletOnDefault", "Default", "Bullet", false},
                                           PassCase{"BoneOnBone", "Bone", "Bone", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one ignored pair through three stages: applied to a running world, taken over by a new
// world, and overridden in that world alone.
TEST_F(LayerTableTest, AnAppliedTableReachesTheLiveWorldAndTheNextOne) {
  Rigidbody2D* box = Box({0, 2});
  Ground({0, 0}, {4, 1})->gameObject()->layer = 20;
  box->gameObject()->layer = 21;
  // The 1 m drop takes about 0.45 s, so after 0.6 s the box already touches the block. The table
  // change then has to undo an existing contact and not merely prevent a new one.
  Steps(30);
  ASSERT_NEAR(box->transform()->position().y, 1, 0.05f) << "resting before the table changes";
  LayerTable t = LayerTable::Parse(R"({"layers": [{"index": 20, "name": "Shelf"}, {"index": 21, "name": "Ghost"}],
                                       "ignoreCollisions": [["Shelf", "Ghost"]]})",
                                   "test");
  t.Apply();
  EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 21);
  EXPECT_EQ(LayerMask::NameToLayer("Bone"), -1) << "the applied table replaces the project's names";
  Steps(30);
  EXPECT_LT(box->transform()->position().y, 0) << "the existing contact is filtered out";
  Engine::Reset();
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(20, 21)) << "a new world starts from the table";
  // Changes the matrix of the current world only; the table that seeds the next world keeps the
  // pair ignored.
  Physics2D::IgnoreLayerCollision(20, 21, false);
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(20, 21));
  Engine::Reset();
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(20, 21)) << "live changes end with their world";
  LayerTable::LoadProject();  // the project's table for the tests that follow
  EXPECT_EQ(LayerMask::NameToLayer("Bone"), 8);
  // The matrix is back as well as the names: the project's table does not ignore this pair.
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(20, 21));
}

struct DamagedCase {
  const char* name;
  const char* text;
};

class DamagedTables : public LayerTableTest, public ::testing::WithParamInterface<DamagedCase> {};

// Damage to the document as a whole discards all of it, so names, masks and sorting layers are
// each compared with the built-in table. Single bad entries are treated more mildly, as a later
// test shows.
TEST_P(DamagedTables, FallBackToTheBuiltInLayersWithALogLine) {
  LogCapture log;
  LayerTable t = LayerTable::Parse(GetParam().text, "Layers.json");
  LayerTable builtIn = LayerTable::BuiltIn();
  EXPECT_EQ(t.names, builtIn.names);
  EXPECT_EQ(t.collisionMasks, builtIn.collisionMasks);
  EXPECT_EQ(t.sortingLayers, builtIn.sortingLayers);
  EXPECT_TRUE(log.Contains("Layers.json")) << "one line names the file";
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedTables,
                         ::testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Truncated", R"({"layers": [{"ind)"},
                                           DamagedCase{"NotAnObject", "[1, 2]"},
                                           DamagedCase{"LayersNotAList", R"({"layers": {"8": "Bone"}})"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerTableTest, AMissingFileLeavesTheBuiltInLayers) {
  // Kept so that the real root can be put back, since the root is shared by the tests that follow.
  std::string root = Resources::Root();
  Resources::SetRoot(::testing::TempDir() + "no-such-resources");
  {
    // The inner scope ends the capture before the project's table is loaded again.
    LogCapture log;
    LayerTable::LoadProject();
    EXPECT_TRUE(log.Contains("Layers.json not found"));
  }
  // Bone comes from the project's file alone, while Ignore Raycast is built in, so together they
  // show which table is in force.
  EXPECT_EQ(LayerMask::NameToLayer("Bone"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  // Index 10 is Bullet, which ignores itself in the project's matrix; here the matrix has fallen
  // back too.
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(10, 10));
  // The root has to be restored first, or the load below would miss the file again.
  Resources::SetRoot(root);
  LayerTable::LoadProject();  // the project's table for the tests that follow
  EXPECT_EQ(LayerMask::NameToLayer("Bone"), 8);
}

// The good Bone entry comes after four bad ones, so parsing has to carry on past them. The table
// is parsed but not applied, which is why nothing is restored at the end.
TEST_F(LayerTableTest, BadEntriesAreSkippedAndTheRestKept) {
  LogCapture log;
  LayerTable t = LayerTable::Parse(R"({
    "layers": [{"index": 40, "name": "Far"}, {"index": 7, "name": ""}, {"index": "8", "name": "Text"},
               {"index": 9, "name": "Default"}, {"index": 8, "name": "Bone"}, 3],
    "ignoreCollisions": [["Bone", "Nowhere"], ["Bone"], "Bone", ["Bone", "Bone"]],
    "sortingLayers": [3, "Metal", "Metal"]})",
                                   "Layers.json");
  EXPECT_EQ(t.names[8], "Bone");
  EXPECT_EQ(t.names[0], "Default") << "a name taken by another index is refused";
  EXPECT_TRUE(t.names[9].empty());
  EXPECT_TRUE(t.names[7].empty());
  // Bone paired with itself clears bit 8 in its own mask, leaving 0xFFFFFEFF.
  EXPECT_EQ(t.collisionMasks[8], ~(1u << 8)) << "only the well-formed pair is applied";
  EXPECT_EQ(t.collisionMasks[0], Physics2D::kAllLayers);
  // Default leads the list although the data does not name it, and the repeated Metal is kept
  // once.
  EXPECT_EQ(t.sortingLayers, (std::vector<std::string>{"Default", "Metal"}));
  EXPECT_GE(log.lines.size(), 8u) << "one line per skipped entry";
}

}  // namespace
}  // namespace engine::test
