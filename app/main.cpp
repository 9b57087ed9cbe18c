#include "app/scenes.h"
#include "platform/app/application.h"
#include "platform/services/crash_reporter.h"

int main(int argc, char** argv) {
  return engine::Application::Main(argc, argv, [] {
    // Before the first scene, once the data folder is known: every later fault reaches the crash log.
    engine::CrashReporter::Init();
    game::RegisterScenes();
  });
}
