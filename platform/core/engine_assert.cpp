/*
 * Sends failed asserts to one process-wide, replaceable handler, which logs and aborts by default.
 */
#include "platform/core/engine_assert.h"

#include <cstdlib>

#include "platform/core/log.h"

namespace engine {
namespace {
void LogAndAbort(const char* condition, const char* message, const char* file, int line) {
  Log::Error("assertion failed: ", condition, " (", message, ") at ", file, ":", line);
  std::abort();
}
AssertHandler& Handler() {
  static AssertHandler handler = &LogAndAbort;
  return handler;
}
}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
  AssertHandler previous = Handler();
  Handler() = handler ? handler : &LogAndAbort;
  return previous;
}

namespace internal {
void AssertFailed(const char* condition, const char* message, const char* file, int line) {
  // If an installed handler returns, so does this call, and the asserting code carries on with its
  // fallback.
  Handler()(condition, message, file, line);
}
}  // namespace internal

}  // namespace engine
