// A frame of level 1 with the cotton in the hand, swept to and fro over four of the cut's five
// cotton points (four, so the task never ends and the instrument stays in the hand), against a
// frame of the main menu with the pointer moving over it. Each is timed twice: the engine's frame
// alone (input, the pointer's raycasts and events, updates, routines, tweens; the null renderer
// draws nothing), and the whole frame with the software renderer drawing it at 1280×720.
// "allocs_per_frame": heap allocations per timed frame (goal: none from the game or the engine in
// a steady frame). To see where they come from, run it under gdb with `break allocationSeen` and
// `bt` in its commands: it is called for each allocation of the timed frames.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/ShippedGame.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"

// Every allocation of this program is counted.
static std::atomic<uint64_t> gAllocations{0};
volatile bool gTrace = false;
__attribute__((noinline)) void allocationSeen(std::size_t n) { asm volatile("" ::"r"(n)); }
void* operator new(std::size_t n) {
  ++gAllocations;
  if (gTrace) allocationSeen(n);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The shipped game, and the pointer's sweep over it.
struct Game : ShippedGame {
  std::vector<engine::Vec2> sweep;  // screen points the pointer visits, one a frame
  size_t next = 0;

  bool toCottonInHand() {
    if (!toOperation(0.5)) return false;
    ui.tap("**/Tray/Tourniquet");
    h.seconds(0.7);
    ui.drag("**/Instruments/Tourniquet", "**/Areas/Tourniquet/Point");
    h.seconds(2);
    ui.tap("**/Tray/Cotton");
    h.seconds(0.7);
    const engine::Vec2 a = ui.screenPoint("**/Row/P1"), b = ui.screenPoint("**/Row/P4");
    for (int i = 0; i <= 20; ++i) sweep.push_back(engine::lerp(a, b, static_cast<float>(i) / 20));
    for (int i = 19; i > 0; --i) sweep.push_back(sweep[static_cast<size_t>(i)]);
    ui.press(a);
    return h.find("**/Instruments/Cotton") != nullptr;
  }
  void onMainMenu() {
    const engine::Vec2 a = ui.screenPoint("Managers/MainMenu(Clone)/Play");
    for (int i = 0; i < 40; ++i) sweep.push_back(a + engine::Vec2{static_cast<float>(i % 20) * 10 - 100, 0});
  }
  // One frame with the pointer one step further along the sweep.
  void step() {
    ui.moveTo(sweep[next]);
    next = (next + 1) % sweep.size();
  }
};

std::unique_ptr<engine::SdlRenderer> renderer() {
  engine::SdlRenderer::Options o;
  o.resourcesRoot = engine::testing::defaultResourceRoot().string();
  return engine::SdlRenderer::createOffscreen(1280, 720, o, nullptr);
}

void run(benchmark::State& state, bool level, bool draw) {
  Game g;
  if (level) {
    if (!g.toCottonInHand()) return state.SkipWithError("level 1 did not reach the cotton task");
  } else {
    g.onMainMenu();
  }
  std::unique_ptr<engine::SdlRenderer> r = draw ? renderer() : nullptr;
  if (draw && !r) return state.SkipWithError("no software renderer");
  engine::DrawList list;
  auto frame = [&] {
    g.step();
    if (!r) return;
    engine::ui::buildDrawList(g.h.world(), list);
    r->beginFrame({0, 0, 0, 1});
    r->draw(list);
    r->endFrame();
  };
  for (int i = 0; i < 60; ++i) frame();  // every sprite rasterised and cached
  const uint64_t before = gAllocations.load();
  gTrace = true;
  uint64_t frames = 0;
  for (auto _ : state) frame(), ++frames;
  gTrace = false;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(gAllocations.load() - before) / frames : 0;
  if (level && !g.h.find("**/Instruments/Cotton")) state.SkipWithError("the cotton left the hand");
}

void BM_Level1DragFrameEngine(benchmark::State& s) { run(s, true, false); }
void BM_Level1DragFrameDrawn1280x720(benchmark::State& s) { run(s, true, true); }
void BM_MainMenuFrameEngine(benchmark::State& s) { run(s, false, false); }
void BM_MainMenuFrameDrawn1280x720(benchmark::State& s) { run(s, false, true); }
BENCHMARK(BM_Level1DragFrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level1DragFrameDrawn1280x720)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrameEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrameDrawn1280x720)->Unit(benchmark::kMicrosecond);

}  // namespace
