// The trigger contact pass over areas spread across a level: the time of one physics step's pass
// for 200 and 800 areas. With the grid broad phase four times the areas should cost about four
// times as much (linear), not sixteen times (n²). Areas in rows and columns are the hard case
// for a one-axis sweep, so the level is a grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxTrigger2D.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/ContactSystem.h"

using namespace engine;

namespace {

// n areas of 100×100 on a grid with 160 units between centres; every fourth one has a partner
// overlapping it, so the pass also carries standing contacts.
void spreadAreas(World& world, int n) {
  world.createScene("Level");
  int side = static_cast<int>(std::ceil(std::sqrt(n)));
  for (int i = 0; i < n; ++i) {
    SceneObject& o = world.createObject("Area");
    o.transform().isRect = true;
    float x = (i % side) * 160.0f, y = (i / side) * 160.0f;
    if (i % 4 == 1) x = ((i - 1) % side) * 160.0f + 50, y = ((i - 1) / side) * 160.0f + 30;
    o.transform().anchoredPosition = {x, y};
    o.addComponent<BoxTrigger2D>();
  }
}

void BM_TriggerPassSpread(benchmark::State& state) {
  World world;
  spreadAreas(world, static_cast<int>(state.range(0)));
  ContactSystem& contacts = physics::install(world);
  contacts.step();
  for (auto _ : state) contacts.step();
  state.counters["contacts"] = static_cast<double>(contacts.pass2D().contactCount());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TriggerPassSpread)->Arg(200)->Arg(800)->Arg(3200)->Unit(benchmark::kMicrosecond)->Complexity();

// The broad phase alone on the same layout, without the per-area reads of the scene objects.
void BM_BroadPhaseSpread(benchmark::State& state) {
  int n = static_cast<int>(state.range(0));
  int side = static_cast<int>(std::ceil(std::sqrt(n)));
  std::vector<TriggerBox> boxes;
  for (int i = 0; i < n; ++i) {
    float x = (i % side) * 160.0f, y = (i / side) * 160.0f;
    if (i % 4 == 1) x = ((i - 1) % side) * 160.0f + 50, y = ((i - 1) / side) * 160.0f + 30;
    boxes.push_back({{x - 50, y - 50, 0}, {x + 50, y + 50, 0}});
  }
  BroadPhase grid;
  size_t pairs = 0;
  for (auto _ : state) {
    pairs = 0;
    grid.run(boxes, [&](uint32_t, uint32_t) { ++pairs; });
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BroadPhaseSpread)->Arg(200)->Arg(800)->Arg(3200)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
