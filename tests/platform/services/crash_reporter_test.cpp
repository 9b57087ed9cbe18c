/*
 * Checks the crash log, a file of one JSON object per line in the data folder, by reading it back
 * after each group of calls. Init comes first and writes a "start" record itself.
 */
#include "platform/services/crash_reporter.h"

#include <gtest/gtest.h>

#include "tests/platform/storage/data_folder_fixture.h"

namespace engine {
namespace {

class CrashReporterTest : public DataFolderTest {
 protected:
  // A line that does not parse becomes a discarded value and throws nothing, so it still counts as
  // a record.
  std::vector<Json> Records(const std::string& name = "crash.log") const {
    std::vector<Json> out;
    std::istringstream in(ReadBytes(name));
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line, nullptr, false));
    return out;
  }
};

TEST_F(CrashReporterTest, RecordsStepTextErrorAndKeysAsLines) {
  CrashReporter::Init();
  CrashReporter::SetCustomKey("World Selection", "World_2");
  CrashReporter::Log("opened menu");
  CrashReporter::RecordException("SaveSystem.Save", "disk full");
  auto records = Records();
  // Four calls give three records: setting a key writes nothing by itself, and the key appears
  // with the next exception.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["kind"], "start");
  EXPECT_EQ(records[0]["model"], "Desktop");
  EXPECT_EQ(records[1]["text"], "opened menu");
  EXPECT_EQ(records[2]["kind"], "exception");
  EXPECT_EQ(records[2]["step"], "SaveSystem.Save");
  EXPECT_EQ(records[2]["error"], "disk full");
  EXPECT_EQ(records[2]["keys"]["World Selection"], "World_2");
  EXPECT_TRUE(records[2]["time"].is_string());

  CrashReporter::RecordException("second run", "boom");
  EXPECT_EQ(Records().size(), 4u) << "the file is appended to";
}

TEST_F(CrashReporterTest, FileStaysBoundedByRotating) {
  CrashReporter::Init();
  const std::string big(1000, 'x');
  // The text alone is 1000 bytes a record, so the ten extra records push the total past kMaxBytes
  // and force a rotation.
  for (size_t i = 0; i < CrashReporter::kMaxBytes / 1000 + 10; ++i) CrashReporter::RecordException("loop", big);
  EXPECT_LE(std::filesystem::file_size(folder / "crash.log"), CrashReporter::kMaxBytes);
  EXPECT_TRUE(OnDisk("crash.log.1"));
  EXPECT_LE(std::filesystem::file_size(folder / "crash.log.1"), CrashReporter::kMaxBytes);
  // The "start" record has moved out with the older lines.
  for (const Json& r : Records()) EXPECT_EQ(r["step"], "loop");
}

}  // namespace
}  // namespace engine
