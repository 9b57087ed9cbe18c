// Files the store must not trust: refused or moved aside, and never written over.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/storage/internal/json_file.h"
#include "platform/storage/internal/save_file.h"
#include "tests/platform/storage/data_folder_fixture.h"

namespace engine {
namespace {

using SaveStoreDamageTest = DataFolderTest;

std::string DeepJson(int levels) { return "{\"k\":" + std::string(levels, '[') + std::string(levels, ']') + "}"; }

// Something that cannot be read sits where the file should be: the store runs on defaults in memory and
// leaves it exactly as it is, whatever is saved later. A FIFO must not block the game either.
TEST_F(SaveStoreDamageTest, UnreadablePathIsNeverWrittenOver) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path&);
    bool (*still)(const std::filesystem::path&);
  };
  const std::vector<Case> cases = {
      {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       [](const std::filesystem::path& p) { return std::filesystem::is_directory(p); }},
      {"fifo", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveStore::ClearCache();
    const std::filesystem::path path = folder / "SaveFile.sav";
    std::filesystem::remove_all(path);
    c.make(path);
    LogCapture log;
    EXPECT_EQ(SaveStore::Load("coins", 5), 5);
    EXPECT_TRUE(log.Contains("not a regular file"));
    SaveStore::Save("coins", 9);
    EXPECT_EQ(SaveStore::Load("coins", 0), 9) << "changes stay in memory";
    SaveStore::DeleteFile();
    SaveStore::ClearCache();
    EXPECT_TRUE(c.still(path));
    EXPECT_FALSE(OnDisk("SaveFile.sav.corrupt"));
    EXPECT_TRUE(log.Contains("not written"));
  }
}

// Damaged by size or depth: treated like any other damaged file (moved aside, defaults, later saves work).
TEST_F(SaveStoreDamageTest, TooDeepOrTooLargeFilesAreMovedAside) {
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path&);
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"deep", [](const std::filesystem::path& p) { std::ofstream(p) << DeepJson(100'000); }, "nested deeper"},
      {"just too deep", [](const std::filesystem::path& p) { std::ofstream(p) << DeepJson(256); }, "nested deeper"},
      {"huge",
       [](const std::filesystem::path& p) {
         std::ofstream(p) << "{}";
         std::filesystem::resize_file(p, detail::kMaxJsonFileBytes + 1);  // sparse: no bytes written
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveStore::ClearCache();
    std::filesystem::remove(folder / "SaveFile.sav.corrupt");
    c.make(folder / "SaveFile.sav");
    const auto size = std::filesystem::file_size(folder / "SaveFile.sav");
    LogCapture log;
    EXPECT_EQ(SaveStore::Load("coins", 5), 5);
    EXPECT_TRUE(log.Contains(c.reason));
    EXPECT_EQ(std::filesystem::file_size(folder / "SaveFile.sav.corrupt"), size);
    SaveStore::Save("coins", 7);
    SaveStore::ClearCache();
    EXPECT_EQ(SaveStore::Load("coins", 0), 7);
  }
  // The same for preferences.
  WriteBytes(std::string(Preferences::kFileName), DeepJson(300));
  SaveStore::SetDataFolder(folder);
  EXPECT_EQ(Preferences::GetInt("d", 7), 7);
  EXPECT_TRUE(OnDisk(std::string(Preferences::kFileName).append(".corrupt")));
}

TEST_F(SaveStoreDamageTest, EachDamagedFileGetsItsOwnCopy) {
  const std::vector<std::string> damaged = {"{\"first\":", "second", "[3]"};
  for (const std::string& bytes : damaged) {
    SaveStore::ClearCache();
    WriteBytes("SaveFile.sav", bytes);
    EXPECT_EQ(SaveStore::Load("coins", 1), 1);
  }
  EXPECT_EQ(ReadBytes("SaveFile.sav.corrupt"), damaged[0]);
  EXPECT_EQ(ReadBytes("SaveFile.sav.corrupt.2"), damaged[1]);
  EXPECT_EQ(ReadBytes("SaveFile.sav.corrupt.3"), damaged[2]);
}

// When the damaged file cannot be moved aside (every copy name taken), it stays as it is.
TEST_F(SaveStoreDamageTest, DamagedFileThatCannotBeMovedAsideIsKept) {
  WriteBytes("SaveFile.sav.corrupt", "old");
  for (int n = 2; n <= detail::SaveFile::kMaxCorruptCopies; ++n)
    WriteBytes("SaveFile.sav.corrupt." + std::to_string(n), "old");
  WriteBytes("SaveFile.sav", "{\"coins\":");
  LogCapture log;
  EXPECT_EQ(SaveStore::Load("coins", 5), 5);
  EXPECT_TRUE(log.Contains("could not be moved aside"));
  SaveStore::Save("coins", 8);
  SaveStore::Flush();
  SaveStore::ClearCache();
  EXPECT_EQ(ReadBytes("SaveFile.sav"), "{\"coins\":");
  EXPECT_EQ(ReadBytes("SaveFile.sav.corrupt"), "old");
}

}  // namespace
}  // namespace engine
