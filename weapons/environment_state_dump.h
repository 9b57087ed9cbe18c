// The "environment" section of the state dump: each liquid pool's cursor and its drops now in the
// world, and each diggable mesh's recorded digs.
#pragma once
#include "platform/serial/serial_traits.h"

namespace game {

engine::Json DumpEnvironment();

}  // namespace game
