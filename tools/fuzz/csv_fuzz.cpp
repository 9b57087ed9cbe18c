// The localisation table: any text yields maps for every language column, never a crash.
#include <string>
#include <vector>

#include "foundation/localization/csv_loader.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  game::CsvLoader loader;
  loader.csvFile.assign(fuzz::Text(data, size));
  loader.GetDictionaryValues("en");
  loader.GetDictionaryValues(std::vector<std::string_view>{"key", "ru", "zh-Hans", "missing"});
  return 0;
}
