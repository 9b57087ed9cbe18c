// Bounds and crash-log helpers of Utils.
#include "foundation/utils/utils.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/services/crash_reporter.h"

namespace game {

// Merges the bounds of the renderers that remain once those sharing an object with a particle
// system or line renderer are dropped.
Bounds Utils::GetGameObjectBounds(const GameObject* go) {
  if (!go) return {};
  std::vector<Renderer*> renderers = go->GetComponentsInChildren<Renderer>();
  std::erase_if(renderers, [](Renderer* r) { return r->GetComponent<ParticleSystem>() != nullptr; });
  std::erase_if(renderers, [](Renderer* r) { return r->GetComponent<LineRenderer>() != nullptr; });
  // Has to precede front(), which is undefined on an empty vector.
  if (renderers.empty()) return {};
  // Seeded with a real renderer, because starting from a default Bounds would merge that box into
  // the result.
  Bounds b = renderers.front()->bounds();
  for (size_t i = 1; i < renderers.size(); ++i) b.Encapsulate(renderers[i]->bounds());
  return b;
}

void Utils::CrashLog(std::string_view text) { CrashReporter::Log(text); }

}  // namespace game
