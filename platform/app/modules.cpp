/*
 * Fixes the order in which modules start and stop. The save folder is chosen before any module
 * starts, and on the way down cached resources go before the devices, with saves and preferences
 * written last.
 */
#include "platform/app/modules.h"

#include "platform/app/application.h"
#include "platform/app/options.h"
#include "platform/app/state_dump.h"
#include "platform/audio/internal/audio_device.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/serial/resource.h"
#include "platform/storage/preferences.h"
#include "platform/storage/save_store.h"
#include "platform/ui/ui_module.h"

namespace engine {

void InitPlatformModules(SDL_Window* window) {
  if (!Options::Current().dataDir.empty()) SaveStore::SetDataFolder(Options::Current().dataDir);
  StateDump::Install();
  RenderDevice::Init(window, Options::Current().windowWidth, Options::Current().windowHeight);
  RenderSystem::Start();
  Input::Install();
  UiModule::Install();
  // A bad script does not abort start-up: the quit flag makes Main skip its frames, yet the exit
  // hooks still run and the exit code is 1.
  if (!Options::Current().script.empty() && !InputScriptPlayer::StartFile(Options::Current().script))
    Application::QuitWithError();
}

void ShutdownPlatformModules() {
  Resources::ClearCache();  // cached clips free their sound data while the device is still open
  AudioDevice::Close();
  RenderDevice::Shutdown();
  SaveStore::Flush();
  Preferences::Save();
}

}  // namespace engine
