// Object trees: any JSON document builds a live tree (or nothing), runs a frame, writes back, never a crash.
#include "platform/core/game_object.h"
#include "platform/serial/object_tree.h"
#include "tools/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EngineScope scope;
  engine::Json doc = engine::Json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  if (engine::GameObject* root = engine::ObjectTree::Read(doc, nullptr)) {
    engine::Engine::Tick(0.02f);
    engine::ObjectTree::Write(root).dump();
  }
  engine::ObjectTree::ReadScene(doc);
  engine::Engine::Tick(0.02f);
  return 0;
}
