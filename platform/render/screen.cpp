/*
 * Answers size queries from the open renderer, or from the options before there is one.
 */
#include "platform/render/screen.h"

#include <SDL.h>

#include "platform/app/options.h"
#include "platform/render/render_device.h"

namespace engine {

int Screen::width() { return RenderDevice::IsReady() ? RenderDevice::Width() : Options::Current().windowWidth; }
int Screen::height() { return RenderDevice::IsReady() ? RenderDevice::Height() : Options::Current().windowHeight; }

float Screen::dpi() {
  float diagonal = 0;
  // Asks about display 0; a failed or zero answer falls through to the default.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) == 0 && diagonal > 0)
    return diagonal;
  return 96.f;
}

}  // namespace engine
