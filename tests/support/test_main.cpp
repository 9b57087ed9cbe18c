#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/engine_assert.h"
#include "platform/core/log.h"
#include "platform/physics/layer_table.h"

namespace {
// A programmer error fails the running test; the code goes on with its fallback.
void FailTheTest(const char* condition, const char* message, const char* file, int line) {
  ADD_FAILURE_AT(file, line) << "assertion failed: " << condition << " (" << message << ")";
}
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Quiet by default; SANDBOX_TEST_LOG=1 echoes the engine's log while debugging a test.
  const char* echo = std::getenv("SANDBOX_TEST_LOG");
  engine::Log::SetEcho(echo && *echo == '1');
  engine::SetAssertHandler(&FailTheTest);
  engine::LayerTable::LoadProject();  // as the game does at start
  return RUN_ALL_TESTS();
}
