// Engine core costs: cloning a 60-component template, resolving a Ref, sending a message.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/headline.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/serial/templates.h"
#include "platform/serial/type_registry.h"

namespace engine {
namespace {

struct Payload {
  float damage = 1;
};

// A component with a mix of field kinds, from plain numbers to a string and a list of references,
// so that cloning it exercises more than flat copying.
class Part : public Behaviour {
  // The name "Shot" must match the one BM_SendMessage10 sends.
  ENGINE_MESSAGES(Part, Behaviour, MessageHandler("Shot", &Part::OnShot))
 public:
  float health = 100, resistance = 0.5f;
  Vec2 offset{1, 2};
  std::string label = "part";
  Ref<Part> neighbour;
  std::vector<Ref<Transform>> points;
  void OnShot(const Payload& p) { health -= p.damage; }
  // Presents each field by name to a visitor; a new field has to be added here too, or visitors
  // will not see it.
  template <class V> void Visit(V& v) {
    v("health", health);
    v("resistance", resistance);
    v("offset", offset);
    v("label", label);
    v("neighbour", neighbour);
    v("points", points);
  }
};
ENGINE_REGISTER_COMPONENT(Part);

// 15 objects with 4 parts each: about the size of a character template.
GameObject* MakeTemplate() {
  // The root has no Part of its own: 15 segments times 4 gives the 60.
  GameObject* root = GameObject::CreateDormant("Figure");
  Part* previous = nullptr;
  for (int i = 0; i < 15; ++i) {
    GameObject* seg = GameObject::CreateDormant("segment");
    seg->transform()->SetParent(root->transform(), false);
    for (int k = 0; k < 4; ++k) {
      auto* p = seg->AddComponent<Part>();
      // Chains the parts across segments; the first has no neighbour, which leaves 59 links inside
      // the template.
      p->neighbour = previous;
      p->points = {seg->transform(), root->transform()};
      previous = p;
    }
  }
  return root;
}

// Reports the mean time of one Instantiate call, taken with its own clock around that call alone.
void BM_Instantiate60(benchmark::State& state) {
  GameObject* t = MakeTemplate();
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    GameObject* copy = Instantiate(t);
    total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    ++n;
    // Each copy is destroyed untimed and at once, so copies do not pile up.
    state.PauseTiming();
    DestroyImmediate(copy);
    state.ResumeTiming();
  }
  bench::Headline("core.instantiate60.us", total / static_cast<double>(n));
  DestroyImmediate(t);
  Engine::Reset();
}
BENCHMARK(BM_Instantiate60);

void BM_RefResolve(benchmark::State& state) {
  std::vector<Ref<GameObject>> refs;
  for (int i = 0; i < 1000; ++i) refs.emplace_back(new GameObject("g"));
  int64_t n = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // Keeps the compiler from dropping a lookup whose result is unused.
    for (auto& r : refs) benchmark::DoNotOptimize(r.Get());
    // Counts single lookups, so it must match the number of references made above.
    n += 1000;
  }
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  bench::Headline("core.ref_resolve.ns", ns / static_cast<double>(n));
  Engine::Reset();
}
BENCHMARK(BM_RefResolve);

// The figure is per send, each reaching all ten parts, not per handler call.
void BM_SendMessage10(benchmark::State& state) {
  auto* g = new GameObject("target");
  for (int i = 0; i < 10; ++i) g->AddComponent<Part>();
  int64_t n = 0;
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    // OnShot only subtracts, so the work stays the same however low health falls.
    g->SendMessage("Shot", Payload{0.001f});
    ++n;
  }
  double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  bench::Headline("core.sendmessage10.ns", ns / static_cast<double>(n));
  Engine::Reset();
}
BENCHMARK(BM_SendMessage10);

}  // namespace
}  // namespace engine
