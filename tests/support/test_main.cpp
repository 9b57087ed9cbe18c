#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"
#include "platform/physics/layer_table.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Quiet by default; SANDBOX_TEST_LOG=1 echoes the engine's log while debugging a test.
  const char* echo = std::getenv("SANDBOX_TEST_LOG");
  engine::Log::SetEcho(echo && *echo == '1');
  engine::LayerTable::LoadProject();  // as the game does at start
  return RUN_ALL_TESTS();
}
