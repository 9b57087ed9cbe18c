#include "platform/app/modules.h"

#include "platform/app/application.h"
#include "platform/app/options.h"
#include "platform/app/state_dump.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_store.h"

namespace engine {

void InitPlatformModules(SDL_Window* window) {
  if (!Options::Current().dataDir.empty()) SaveStore::SetDataFolder(Options::Current().dataDir);
  StateDump::Install();
  RenderDevice::Init(window, Options::Current().windowWidth, Options::Current().windowHeight);
  RenderSystem::Start();
}

void ShutdownPlatformModules() {
  RenderDevice::Shutdown();
  SaveStore::Flush();
  Preferences::Save();
}

}  // namespace engine
