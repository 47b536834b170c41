// Loading an operation, headless, as the player starts it: from the tap on the level selection's
// Play until the game state is GAMEPLAY (the loading screen's own waits, 1.5 s before and after
// the scene load, are simulated frames of 1/60 s). Wall-clock time per load; run with
// --benchmark_repetitions=10 for the median.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/GameManager.h"
#include "core/GameTypes.h"
#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UiDriver.h"

namespace {

void BM_LevelLoadFromPlayToGameplay(benchmark::State& state) {
  registerGameTypes();
  for (auto _ : state) {
    UserPrefs::ResetToInitial();
    engine::testing::Harness h(engine::testing::HarnessOptions{.createScene = false});
    GameWorld::attach(h.world(), nullptr);
    engine::testing::UiDriver ui(h);
    h.scenes().loadSceneNow("Plugins");
    h.frames(2);
    ui.tap("Managers/MainMenu(Clone)/Play");
    h.frame();
    engine::Vec2 play = ui.screenPoint("**/Case/Play");
    auto start = std::chrono::steady_clock::now();
    ui.tap(play);
    bool ok = h.runUntil([] { return GameManager::Instance().currentGameState == GameState::GAMEPLAY; }, 60 * 10);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    GameWorld::detach();
    if (!ok) {
      state.SkipWithError("the level never reached GAMEPLAY");
      return;
    }
  }
}
BENCHMARK(BM_LevelLoadFromPlayToGameplay)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
