// A frame of a World with 2,000 components doing a trivial update, against a plain loop making the
// same virtual call on 2,000 heap objects; and a steady frame of the shipped game (below).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ShippedGame.h"
#include "engine/core/World.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"

// Outside the anonymous namespace so that the compiler cannot see every override and turn the
// plain loop's virtual call into a direct one: both sides make a real virtual call.
namespace plain {
struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void update() = 0;
};
struct PlainSpinner : PlainBase {
  float angle = 0;
  void update() override;
};
void PlainSpinner::update() { angle += 1.0f; }
}  // namespace plain

namespace {
using plain::PlainBase;
using plain::PlainSpinner;

constexpr int kCount = 2000;

struct Spinner : engine::Component {
  float angle = 0;
  void update() override { angle += 1.0f; }
};

void BM_WorldFrame(benchmark::State& state) {
  engine::World world;
  world.createScene("Bench");
  for (int i = 0; i < kCount; ++i) world.createObject("Spinner").addComponent<Spinner>();
  world.tick(1.0f / 60);
  for (auto _ : state) world.tick(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_WorldFrame);

// g++ would otherwise guess the one override, compare the vtable entry and inline the body, which
// is no longer the virtual call the engine makes (it cannot see the game's classes).
[[gnu::optimize("no-devirtualize-speculatively")]] void BM_PlainVirtualLoop(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kCount; ++i) objects.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (auto& o : objects) o->update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_PlainVirtualLoop);

}  // namespace

namespace {
void BM_EmptyWorldFrame(benchmark::State& state) {
  engine::World world;
  world.createScene("Bench");
  for (auto _ : state) world.tick(1.0f / 60);
}
BENCHMARK(BM_EmptyWorldFrame);
}  // namespace

// A steady frame of the shipped game, untouched, at the main menu and in level 1's operation
// (past the intro, nothing held): the engine's frame and the draw list built from the UI, as the
// host does each frame before drawing. Only the breathing and pulsing elements move, so this is
// what the UI tree costs when almost nothing changed.

namespace {

void steadyFrame(benchmark::State& state, bool operation) {
  ShippedGame g;
  if (operation && !g.toOperation(1)) return state.SkipWithError("level 1 did not reach its operation");
  engine::DrawList list;
  g.h.seconds(1);
  const engine::UiTree& tree = engine::ui::install(g.h.world()).tree();
  const engine::UiTree::Counts before = tree.counts();
  uint64_t frames = 0;
  for (auto _ : state) {
    g.h.frame();
    engine::ui::buildDrawList(g.h.world(), list);
    benchmark::DoNotOptimize(list.items.data());
    ++frames;
  }
  state.counters["items"] = static_cast<double>(list.items.size());
  const double n = frames ? static_cast<double>(frames) : 1;
  state.counters["whole_builds_per_frame"] = static_cast<double>(tree.counts().builds - before.builds) / n;
  state.counters["subtrees_per_frame"] = static_cast<double>(tree.counts().subtrees - before.subtrees) / n;
}

void BM_SteadyMainMenuFrame(benchmark::State& s) { steadyFrame(s, false); }
void BM_SteadyOperationFrame(benchmark::State& s) { steadyFrame(s, true); }
BENCHMARK(BM_SteadyMainMenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyOperationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
