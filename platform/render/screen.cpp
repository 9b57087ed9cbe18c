#include "platform/render/screen.h"

#include "platform/app/options.h"
#include "platform/render/render_device.h"

namespace engine {

int Screen::width() { return RenderDevice::IsReady() ? RenderDevice::Width() : Options::Current().windowWidth; }
int Screen::height() { return RenderDevice::IsReady() ? RenderDevice::Height() : Options::Current().windowHeight; }

}  // namespace engine
