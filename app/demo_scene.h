// The rendering demo scene: sprites, sorting, materials, a mask, a mesh, lines, particles and an
// animated target that a two-bone arm reaches for.
#pragma once

namespace game {

// Builds the demo into the active scene (registered as a scene by the scene list).
void BuildRenderDemo();

}  // namespace game
