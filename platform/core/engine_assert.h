// Asserts for programmer errors: a broken invariant no data can cause (a forged handle, destroying a
// Transform). Bad data (a save, a template, a table) is not asserted on: it gets a log line and a
// fallback. Asserts are on in Debug and development builds (SANDBOX_ASSERTS) and compiled out in Release.
#pragma once

namespace engine {

// Called with the failed condition's text, a message, and where it failed. The default logs an error
// and aborts; tests install one that fails the running test and lets the code take its fallback.
using AssertHandler = void (*)(const char* condition, const char* message, const char* file, int line);

// Installs handler (nullptr restores the default); returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);
// Whether ENGINE_ASSERT and ENGINE_VERIFY report in this build.
constexpr bool kAssertsOn =
#ifdef SANDBOX_ASSERTS
    true;
#else
    false;
#endif

namespace internal {
void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace internal

}  // namespace engine

#ifdef SANDBOX_ASSERTS
// Reports when cond is false. Compiled out in Release: cond is not evaluated there.
#define ENGINE_ASSERT(cond, message) \
  ((cond) ? void(0) : ::engine::internal::AssertFailed(#cond, message, __FILE__, __LINE__))
// Evaluates cond in every build and yields it, reporting when it is false: for a guard that keeps its
// fallback when the handler returns or asserts are off, as in `if (!ENGINE_VERIFY(ok, "...")) return;`.
#define ENGINE_VERIFY(cond, message) \
  ((cond) ? true : (::engine::internal::AssertFailed(#cond, message, __FILE__, __LINE__), false))
#else
#define ENGINE_ASSERT(cond, message) static_cast<void>(sizeof((cond) ? true : false))
#define ENGINE_VERIFY(cond, message) static_cast<bool>(cond)
#endif
