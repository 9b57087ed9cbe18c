#include "platform/core/engine_statics.h"

#include <vector>

namespace engine {
namespace {
// Built on first use: registrations run from static initialisers in any order.
std::vector<std::function<void()>>& Clears() {
  static std::vector<std::function<void()>> clears;
  return clears;
}
}  // namespace

bool EngineStatics::Register(std::function<void()> clear) {
  Clears().push_back(std::move(clear));
  return true;
}

void EngineStatics::ResetAll() {
  auto& clears = Clears();
  for (size_t i = 0; i < clears.size(); ++i) clears[i]();  // a clear may register a lazy static
}

}  // namespace engine
