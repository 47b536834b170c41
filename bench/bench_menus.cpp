// Loading an operation, headless, as the player starts it: from the tap on the level selection's
// Play until the game state is GAMEPLAY (the loading screen's own waits, 1.5 s before and after
// the scene load, are simulated frames of 1/60 s). Wall-clock time per load; run with
// --benchmark_repetitions=10 for the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "game/GameTypes.h"
#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/audio/sdl/ClipLoader.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteChecks.h"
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

// Each real level template loaded cold (a fresh Resources, its sprites checked as the game checks
// them) against parsing its JSON alone (goal: within 2×); counters per level: cold_ms, parse_ms,
// ratio. A warm load (the template cached) is the third figure.
void BM_RealLevelTemplateLoadAgainstParse(benchmark::State& state) {
  namespace fs = std::filesystem;
  registerGameTypes();
  const fs::path root = engine::testing::defaultResourceRoot();
  for (auto _ : state) {
    for (auto& e : fs::directory_iterator(root / "Levels")) {
      if (e.path().extension() != ".json") continue;
      const std::string path = "Levels/" + e.path().stem().string();
      std::ifstream in(e.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto ms = [](auto t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
      };
      double parse = 1e9, cold = 1e9, warm = 1e9;
      for (int i = 0; i < 5; ++i) {
        auto t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
        parse = std::min(parse, ms(t));
        engine::Resources res(root);
        engine::installSpriteChecks(res);
        engine::installClipChecks(res);
        t = std::chrono::steady_clock::now();
        std::vector<std::string> errors;
        auto tpl = res.loadTemplate(path, &errors);
        cold = std::min(cold, ms(t));
        if (!tpl) return state.SkipWithError(("cannot load " + path).c_str());
        t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(res.loadTemplate(path, &errors));
        warm = std::min(warm, ms(t));
      }
      std::string name = e.path().stem().string().substr(0, 12);
      state.counters[name + "_cold_ms"] = cold;
      state.counters[name + "_ratio"] = cold / parse;
      state.counters[name + "_warm_ms"] = warm;
    }
  }
}
BENCHMARK(BM_RealLevelTemplateLoadAgainstParse)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
