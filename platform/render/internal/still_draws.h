// A still backdrop drawn once: the draws a camera starts every frame with, while they stay the same
// frame after frame (sky, hills and ground under a camera that does not move), are kept as one picture
// of the target on SDL's software renderer and copied in a single blit, so the pixels they cover
// several times over are written once. Any change among them draws them again as they are.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/render/internal/draw_command.h"

namespace engine::internal {

// Starts a camera's draws on the output, which it clears to `clear` first.
void BeginStillDraws(int64_t camera, SDL_Color clear);
// Offers the camera's next draw: true when the kept picture stands for it (or will, later in the frame).
bool TakeStillDraw(const DrawCommand& cmd);
// Ends the camera's draws: draws what was held back, and keeps a new picture once the same leading draws
// have come for several frames in a row.
void EndStillDraws();
// How many leading draws the kept picture stands for (0: none kept).
int StillDrawCount();
// Frees the picture and forgets the frames seen (the engine's reset).
void ResetStillDraws();

}  // namespace engine::internal
