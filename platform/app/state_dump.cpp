/*
 * Collects the active scene and the registered sections into one JSON value and writes it from a
 * BeforeExit hook. Sections are functions, called only when a dump is built, so they report the
 * state at that moment.
 */
#include "platform/app/state_dump.h"

#include <fstream>
#include <map>

#include "platform/app/application.h"
#include "platform/app/options.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/serial/object_tree.h"

namespace engine {
namespace {
std::map<std::string, std::function<Json()>>& Sections() {
  static std::map<std::string, std::function<Json()>> s;
  return s;
}
}  // namespace

void StateDump::AddSection(std::string name, std::function<Json()> section) {
  // Adding a name again replaces the earlier section.
  Sections()[std::move(name)] = std::move(section);
}

Json StateDump::Build() {
  Json j;
  j["scene"] = Scene::Active().buildIndex;
  j["sceneName"] = Scene::Active().name;
  j["frame"] = Time::frameCount;
  j["time"] = Time::time;
  Json& objects = j["objects"] = Json::array();
  for (GameObject* g : Scene::Active().RootObjects()) objects.push_back(ObjectTree::Write(g));
  // Runs after the built-in keys are set, so a section named like one of them, such as "time",
  // replaces it.
  for (auto& [name, fn] : Sections()) j[name] = fn();
  return j;
}

bool StateDump::WriteTo(const std::string& path) {
  std::ofstream out(path);
  if (out) {
    out << Build().dump(1);
    // Closing flushes the buffer, so a late write error shows in the check below.
    out.close();
  }
  if (!out) Log::Error("state dump: cannot write ", path);
  return static_cast<bool>(out);
}

void StateDump::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  Application::BeforeExit().Add([] {
    if (!Options::Current().dumpState.empty() && !WriteTo(Options::Current().dumpState)) Application::QuitWithError();
  });
}

}  // namespace engine
