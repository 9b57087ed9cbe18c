// The per-frame layout of every root canvas: screen size and scale, rect transforms, layout groups.
#pragma once

namespace engine {

void RunLayoutPass();

}  // namespace engine
