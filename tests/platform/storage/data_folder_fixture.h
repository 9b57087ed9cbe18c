// A fresh, empty data folder for each test; removed afterwards.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/storage/internal/atomic_file.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_store.h"
#include "tests/support/engine_fixture.h"

// Tests reach the folder both through SaveStore and through the raw byte helpers, which bypass the
// store's cache.
class DataFolderTest : public EngineTest {
 protected:
  void SetUp() override {
    static int counter = 0;
    // Process id plus counter keeps test processes running side by side apart: the second test of
    // process 4711 gets data_folder_test_4711_2.
    folder = std::filesystem::temp_directory_path() /
             ("data_folder_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    // An earlier process with the same id may have left this folder behind.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    engine::SaveStore::SetDataFolder(folder);
  }
  void TearDown() override {
    // The fault goes first so that it cannot stop the Save below, and the folder is removed only
    // after that.
    engine::detail::SetAtomicWriteFault({});
    engine::SaveStore::ClearCache();
    engine::Preferences::Save();  // nothing pending may follow the folder into the next test
    std::filesystem::remove_all(folder);
    EngineTest::TearDown();
  }
  std::string ReadBytes(const std::string& name) const {
    // Binary mode keeps the bytes exact. A missing file reads as an empty string.
    std::ifstream in(folder / name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  bool OnDisk(const std::string& name) const { return std::filesystem::exists(folder / name); }

  std::filesystem::path folder;
};
