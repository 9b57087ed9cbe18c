// Game code lives in namespace game and uses the engine's names directly.
#pragma once

namespace engine {}
namespace game {
using namespace engine;
}
