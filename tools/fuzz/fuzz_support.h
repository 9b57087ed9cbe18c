// Shared set-up for the fuzz drivers: a quiet engine log, and a clean engine after every input.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// Silences the log once per process; lines would drown the fuzzer's own output.
inline void QuietLog() {
  static const bool once = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)once;
}

// Resets every object, routine and clock when it leaves scope.
struct EngineScope {
  EngineScope() { QuietLog(); }
  ~EngineScope() { engine::Engine::Reset(); }
};

}  // namespace fuzz
