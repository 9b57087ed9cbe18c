/*
 * Drives SaveStore through its static calls and checks both what callers get back and what lands
 * on disk. Outside a Batch a save writes its file at once, and the cache then answers loads, so
 * tests call ClearCache to force the next load to read the file. Failures show up as defaults plus
 * log lines, which LogCapture collects. The atomic write fault hook serves both to break a write
 * and to count writes.
 */
#include "platform/storage/save_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/storage/data_folder_fixture.h"

namespace engine {
namespace {

// A record type as the store sees it: Visit names each field, and the same visitor function serves
// saving and loading. The defaulted comparison lets tests check whole records at once.
struct Loadout {
  int slot = 0;
  std::string weapon = "none";
  Vec2 aim;
  std::vector<int> ammo;
  bool operator==(const Loadout&) const = default;
  template <class V> void Visit(V& v) {
    v("slot", slot);
    v("weapon", weapon);
    v("aim", aim);
    v("ammo", ammo);
  }
};

using SaveStoreTest = DataFolderTest;

TEST_F(SaveStoreTest, EveryValueTypeSurvivesARestart) {
  // Each field differs from its default, so a field lost on the way makes the comparison fail.
  const Loadout loadout{3, "Rifle", {0.5f, -1}, {30, 7}};
  SaveStore::Save("int", -42);
  SaveStore::Save("float", 1.1f);
  SaveStore::Save("bool", true);
  SaveStore::Save("string", "Ünïcode \"quoted\"\n");
  SaveStore::Save("vec2", Vec2{1.5f, -2});
  SaveStore::Save("vec3", Vec3{1, 2, 3});
  SaveStore::Save("color", Color{0.1f, 0.2f, 0.3f, 0.4f});
  SaveStore::Save("ints", std::vector<int>{1, -2, 3});
  SaveStore::Save("floats", std::vector<float>{0.25f, 1e6f});
  SaveStore::Save("bools", std::vector<bool>{true, false});
  SaveStore::Save("strings", std::vector<std::string>{"a", ""});
  SaveStore::Save("vec2s", std::vector<Vec2>{{1, 2}, {3, 4}});
  SaveStore::Save("vec3s", std::vector<Vec3>{{1, 2, 3}});
  SaveStore::Save("record", loadout);
  SaveStore::Save("records", std::vector<Loadout>{loadout, Loadout{}});
  SaveStore::ClearCache();  // everything below comes from disk

  EXPECT_EQ(SaveStore::Load("int", 0), -42);
  // Exact comparison on purpose: 1.1f has no exact binary form, so the text on disk must carry
  // enough digits to give the same float back.
  EXPECT_EQ(SaveStore::Load("float", 0.f), 1.1f);
  EXPECT_EQ(SaveStore::Load("bool", false), true);
  EXPECT_EQ(SaveStore::Load("string", ""), "Ünïcode \"quoted\"\n");
  EXPECT_EQ(SaveStore::Load("vec2", Vec2{}), (Vec2{1.5f, -2}));
  EXPECT_EQ(SaveStore::Load("vec3", Vec3{}), (Vec3{1, 2, 3}));
  EXPECT_EQ(SaveStore::Load("color", Color{}), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(SaveStore::Load("ints", std::vector<int>{}), (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(SaveStore::Load("floats", std::vector<float>{}), (std::vector<float>{0.25f, 1e6f}));
  EXPECT_EQ(SaveStore::Load("bools", std::vector<bool>{}), (std::vector<bool>{true, false}));
  EXPECT_EQ(SaveStore::Load("strings", std::vector<std::string>{}), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(SaveStore::Load("vec2s", std::vector<Vec2>{}), (std::vector<Vec2>{{1, 2}, {3, 4}}));
  EXPECT_EQ(SaveStore::Load("vec3s", std::vector<Vec3>{}), (std::vector<Vec3>{{1, 2, 3}}));
  EXPECT_EQ(SaveStore::Load("record", Loadout{}), loadout);
  // The second element is all defaults, which shows that a record equal to its defaults is still
  // stored as an element of the list.
  EXPECT_EQ(SaveStore::Load("records", std::vector<Loadout>{}), (std::vector<Loadout>{loadout, Loadout{}}));
}

TEST_F(SaveStoreTest, MissingKeyOrWrongTypeGivesTheDefault) {
  SaveStore::Save("text", "seven");
  SaveStore::Save("number", 7);
  SaveStore::Save("list", std::vector<int>{1});
  LogCapture log;
  EXPECT_EQ(SaveStore::Load("absent", 5), 5);
  EXPECT_TRUE(log.lines.empty()) << "a missing key is not an error";

  EXPECT_EQ(SaveStore::Load("text", 5), 5);
  EXPECT_EQ(SaveStore::Load("number", false), false);
  // The default is not zero, so a zeroed Vec2 cannot pass for it.
  EXPECT_EQ(SaveStore::Load("number", Vec2{9, 9}), (Vec2{9, 9}));
  EXPECT_EQ(SaveStore::Load("list", std::string("d")), "d");
  const Loadout slot2{2, "none", {}, {}};
  EXPECT_EQ(SaveStore::Load("number", slot2), slot2);
  // One line for each of the five mismatched loads: "text" once, "number" three times and "list"
  // once.
  EXPECT_EQ(log.lines.size(), 5u);
  EXPECT_TRUE(log.Contains("'text'"));
}

TEST_F(SaveStoreTest, SaveKeyCarriesItsDefaultAndFile) {
  const SaveKey<float> music{"Music", 1.f};
  // The third member names the file. The first key leaves it out and so uses the default file.
  const SaveKey<std::string> slotName{"name", "empty", "Slot4.sav"};
  EXPECT_EQ(SaveStore::Load(music), 1.f);
  EXPECT_EQ(SaveStore::Load(slotName), "empty");
  SaveStore::Save(music, 0.5f);
  SaveStore::Save(slotName, std::string("Castle"));
  EXPECT_EQ(SaveStore::Load("Music", 0.f), 0.5f);
  // The same file is reached by its bare name, so the key's "Slot4.sav" and "Slot4" must resolve
  // alike.
  EXPECT_EQ(SaveStore::Load("name", "", "Slot4"), "Castle");
}

TEST_F(SaveStoreTest, RecordKeepsDefaultsForMissingAndWronglyTypedFields) {
  // Written as raw JSON to get shapes that saving a Loadout would not give: "slot" has the wrong
  // type, "aim" and "ammo" are missing, and "extra" has no field.
  SaveStore::SaveJson("record", Json{{"slot", "two"}, {"weapon", "Axe"}, {"extra", 1}});
  LogCapture log;
  Loadout got = SaveStore::Load("record", Loadout{4, "none", {1, 1}, {9}});
  // Only "weapon" is taken from the file. The other fields keep the values of the default passed
  // in, such as slot 4, not the 0 from the struct itself.
  EXPECT_EQ(got, (Loadout{4, "Axe", {1, 1}, {9}}));
  EXPECT_TRUE(log.Contains("'slot'"));
}

TEST_F(SaveStoreTest, KeysKeepInsertionOrderOnDiskToo) {
  // The keys are not in alphabetical order, so a store that sorted them would fail here.
  for (const char* k : {"b", "a", "c"}) SaveStore::Save(k, 1);
  SaveStore::Save("a", 2);          // re-saved: keeps its place
  SaveStore::Save("c", Loadout{});  // nested keys are no file keys
  EXPECT_EQ(SaveStore::GetKeys(), (std::vector<std::string>{"b", "a", "c"}));
  SaveStore::DeleteKey("b");
  SaveStore::Save("b", 3);  // deleted then saved: goes last
  EXPECT_EQ(SaveStore::GetKeys(), (std::vector<std::string>{"a", "c", "b"}));
  SaveStore::ClearCache();
  EXPECT_EQ(SaveStore::GetKeys(), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(SaveStore::Load("a", 0), 2);
}

TEST_F(SaveStoreTest, KeysAndFilesCanBeDeleted) {
  SaveStore::Save("coins", 10);
  SaveStore::Save("coins", 20, "Slot1");
  EXPECT_TRUE(OnDisk("Slot1" + std::string(SaveStore::kFileExtension))) << "a bare name gets the extension";
  EXPECT_TRUE(SaveStore::FileExists("Slot1.sav"));
  EXPECT_EQ(SaveStore::Load("coins", 0, "Slot1.sav"), 20);

  EXPECT_TRUE(SaveStore::KeyExists("coins"));
  // Deletes from the default file only. Slot1 has a key of the same name and is handled separately
  // below.
  SaveStore::DeleteKey("coins");
  EXPECT_FALSE(SaveStore::KeyExists("coins"));
  EXPECT_TRUE(SaveStore::FileExists()) << "an emptied file still exists";

  SaveStore::DeleteFile("Slot1");
  EXPECT_FALSE(SaveStore::FileExists("Slot1"));
  EXPECT_FALSE(OnDisk("Slot1.sav"));
  EXPECT_EQ(SaveStore::Load("coins", -1, "Slot1"), -1);
  // Repeats the checks from disk, so a deletion made only in the cache would be noticed.
  SaveStore::ClearCache();
  EXPECT_FALSE(SaveStore::KeyExists("coins"));
  EXPECT_FALSE(SaveStore::FileExists("Slot1"));
  EXPECT_FALSE(SaveStore::FileExists("Never"));
}

TEST_F(SaveStoreTest, NamesOutsideTheDataFolderAreRefused) {
  // A climb to the parent, an absolute path, an empty name, and a climb hidden behind a subfolder:
  // "a/../../b" comes down to "../b".
  for (const char* name : {"../escape.sav", "/tmp/abs.sav", "", "a/../../b"}) {
    LogCapture log;
    SaveStore::Save("k", 1, name);
    // The refused save must not linger in the cache either, or this load would return 1.
    EXPECT_EQ(SaveStore::Load("k", 0, name), 0) << name;
    EXPECT_FALSE(SaveStore::FileExists(name)) << name;
    EXPECT_FALSE(log.lines.empty()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.sav"));
}

// Damaged files of every kind: defaults, one line naming the file, the bytes kept aside, others untouched.
TEST_F(SaveStoreTest, DamagedFileGivesDefaultsAndIsKeptAside) {
  struct Case {
    const char* what;
    // A std::string and not a char pointer, because the garbage case holds zero bytes and needs
    // its explicit length of 11.
    std::string bytes;
  };
  // The array and the string are valid JSON, but a save file must have an object at the top, so
  // they count as damaged too.
  const std::vector<Case> cases = {
      {"truncated", R"({"coins":12,"pos":[1.0,)"},
      {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)},
      {"array", "[1,2,3]"},
      {"string", "\"coins\""},
      {"empty", ""},
  };
  // A healthy second file, compared byte for byte in each round to show that handling the damage
  // stays within one file.
  SaveStore::Save("coins", 99, "Other");
  const std::string other = ReadBytes("Other.sav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveStore::ClearCache();
    std::filesystem::remove(folder / "SaveFile.sav.corrupt");  // the copy of the previous case
    WriteBytes("SaveFile.sav", c.bytes);
    LogCapture log;
    EXPECT_EQ(SaveStore::Load("coins", 5), 5);
    EXPECT_TRUE(SaveStore::GetKeys().empty());
    // A different default shows that the 5 from the first load was returned but not stored.
    EXPECT_EQ(SaveStore::Load("coins", 6), 6);
    // Two loads and GetKeys give one line in total: the damage is reported when the file is first
    // read, not on each access.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("SaveFile.sav"), std::string::npos);
    EXPECT_EQ(ReadBytes("SaveFile.sav.corrupt"), c.bytes);

    SaveStore::Save("coins", 7);
    EXPECT_EQ(ReadBytes("SaveFile.sav.corrupt"), c.bytes) << "the next save does not touch the damaged copy";
    EXPECT_EQ(ReadBytes("Other.sav"), other);
    EXPECT_EQ(SaveStore::Load("coins", 0, "Other"), 99);
    // Shows that the save of 7 made a valid file again at the original path.
    SaveStore::ClearCache();
    EXPECT_EQ(SaveStore::Load("coins", 0), 7);
  }
}

TEST_F(SaveStoreTest, InterruptedWriteLeavesThePreviousFile) {
  SaveStore::Save("coins", 1);
  SaveStore::Save("name", "first");
  const std::string before = ReadBytes("SaveFile.sav");
  // Returning true makes each write fail, after the temporary file exists but before it takes the
  // place of the real one.
  detail::SetAtomicWriteFault([](const std::filesystem::path&) { return true; });
  LogCapture log;
  SaveStore::Save("coins", 2);
  EXPECT_TRUE(log.Contains("SaveFile.sav"));
  EXPECT_EQ(ReadBytes("SaveFile.sav"), before);
  EXPECT_TRUE(OnDisk("SaveFile.sav.tmp")) << "the fault stops the write like a crash";
  EXPECT_EQ(SaveStore::Load("coins", 0), 2) << "the cache keeps the unwritten value";

  // A later flush writes it; the leftover temporary file is replaced.
  detail::SetAtomicWriteFault({});
  // No new Save is needed: the failed change is still marked as pending, so Flush writes it.
  SaveStore::Flush();
  EXPECT_FALSE(OnDisk("SaveFile.sav.tmp"));
  SaveStore::ClearCache();
  EXPECT_EQ(SaveStore::Load("coins", 0), 2);
  // This key was not changed after the failure, so it shows that the flush writes the whole file
  // and not just the late change.
  EXPECT_EQ(SaveStore::Load("name", ""), "first");
}

TEST_F(SaveStoreTest, LeftoverTemporaryFileIsIgnoredOnLoad) {
  SaveStore::Save("coins", 1);
  SaveStore::ClearCache();
  // Cut-off JSON under the temporary name. If the loader picked it up, the value would be lost and
  // the default 0 returned.
  WriteBytes("SaveFile.sav.tmp", R"({"coins":)");
  EXPECT_EQ(SaveStore::Load("coins", 0), 1);
}

TEST_F(SaveStoreTest, BatchWritesOnceAtTheEnd) {
  int writes = 0;
  // Returning false lets the write go on, so the hook only counts.
  detail::SetAtomicWriteFault([&writes](const std::filesystem::path&) {
    ++writes;
    return false;
  });
  {
    SaveStore::Batch outer;
    {
      // The inner batch ends first and must not write, because the outer one is still open.
      SaveStore::Batch inner;
      SaveStore::Save("a", 1);
      SaveStore::Save("b", 2, "Slot2");
    }
    SaveStore::Save("c", 3);
    EXPECT_FALSE(OnDisk("SaveFile.sav"));
    EXPECT_TRUE(SaveStore::FileExists()) << "pending files already exist for callers";
    EXPECT_EQ(writes, 0);
  }
  // Three saves but two files, so one write each for SaveFile.sav and Slot2.
  EXPECT_EQ(writes, 2);
  SaveStore::ClearCache();
  EXPECT_EQ(SaveStore::GetKeys(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(SaveStore::Load("b", 0, "Slot2"), 2);

  SaveStore::Save("a", 4);
  SaveStore::DeleteKey("c");
  SaveStore::DeleteKey("absent");
  // Two from the batch, one for saving "a" and one for deleting "c". Deleting an absent key
  // changes nothing and writes nothing.
  EXPECT_EQ(writes, 4) << "one write per changing operation";
}

TEST_F(SaveStoreTest, DataFolderSwitchFlushesAndRereads) {
  SaveStore::Save("coins", 5);
  // A copy, because folder is reassigned next and the first path is needed to switch back.
  const auto first = folder;
  folder = first / "second";
  {
    SaveStore::Batch batch;
    SaveStore::Save("coins", 6);
    // The switch happens while the batch is open, so the change must be flushed here. Waiting for
    // the end of the batch would put it in the wrong folder.
    SaveStore::SetDataFolder(folder);  // pending change goes to the first folder
  }
  EXPECT_EQ(SaveStore::DataFolder(), folder);
  // The new folder has no file, so the default shows that no cached 6 came along.
  EXPECT_EQ(SaveStore::Load("coins", 0), 0);
  SaveStore::SetDataFolder(first);
  EXPECT_EQ(SaveStore::Load("coins", 0), 6);
  // TearDown removes folder. Pointing it at the outer path again removes the nested one as well.
  folder = first;
}

}  // namespace
}  // namespace engine
