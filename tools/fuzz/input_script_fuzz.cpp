// Input scripts: any text parses into steps (bad lines are counted and skipped), never a crash.
#include "platform/input/input_script.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  engine::InputScript script = engine::InputScript::Parse(fuzz::Text(data, size), "fuzz");
  volatile size_t steps = script.steps().size() + static_cast<size_t>(script.errorCount());
  (void)steps;
  return 0;
}
