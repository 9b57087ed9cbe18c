// How many times any object has gained or lost a component: a cache built from objects' component
// lists stays valid while the count is unchanged.
#pragma once
#include <cstdint>

namespace engine {

uint64_t ComponentChangeCount();

}  // namespace engine
