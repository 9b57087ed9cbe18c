#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Quiet by default; SANDBOX_TEST_LOG=1 echoes the engine's log while debugging a test.
  const char* echo = std::getenv("SANDBOX_TEST_LOG");
  engine::Log::SetEcho(echo && *echo == '1');
  return RUN_ALL_TESTS();
}
