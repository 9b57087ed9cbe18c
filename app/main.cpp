#include "app/scenes.h"
#include "platform/app/application.h"

int main(int argc, char** argv) {
  return engine::Application::Main(argc, argv, [] { game::RegisterScenes(); });
}
