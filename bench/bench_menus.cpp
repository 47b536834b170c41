// Loading an operation, headless, as the player starts it: from the tap on the level selection's
// Play until the game state is GAMEPLAY (the loading screen's own waits, 1.5 s before and after
// the scene load, are simulated frames of 1/60 s). Wall-clock time per load; run with
// --benchmark_repetitions=10 for the median.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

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
// them) against parsing JSON (goal: within 2×). Two baselines: the level file alone (ratio), and
// every JSON file the cold load reads (ratio_all): the level, the templates it nests (and theirs),
// and the declarations of the frame sequences it names. The loader cannot parse less than that, so
// ratio_all is the figure the goal is read against; ratio is kept to compare with older runs.
// Counters per level: cold_ms, parse_ms, ratio, files, parse_all_ms, ratio_all; a warm load (the
// template cached) is warm_ms. Each figure is the least of 20 tries, as the machine is shared.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The JSON files a cold load of `text` reads besides itself, found in the documents: nested
// templates ({"template": path}, through their own files too) and frame-sequence declarations
// (a sprite "<sequence>.frames#<i>" reads "<sequence>.json").
void filesReadBy(const nlohmann::json& j, const std::filesystem::path& root, std::set<std::string>& files) {
  auto add = [&](const std::string& rel) {
    if (!files.insert(rel).second) return;
    auto doc = nlohmann::json::parse(readFile(root / (rel + ".json")), nullptr, false);
    filesReadBy(doc, root, files);
  };
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (size_t hash = s.rfind('#'); hash != std::string::npos && hash > 7 && s.compare(hash - 7, 7, ".frames") == 0)
      add(s.substr(0, hash));
  } else if (j.is_array()) {
    for (auto& v : j) filesReadBy(v, root, files);
  } else if (j.is_object()) {
    for (auto& [key, v] : j.items()) {
      if (key == "template" && v.is_string())
        add(v.get<std::string>());
      else
        filesReadBy(v, root, files);
    }
  }
}

void BM_RealLevelTemplateLoadAgainstParse(benchmark::State& state) {
  namespace fs = std::filesystem;
  registerGameTypes();
  const fs::path root = engine::testing::defaultResourceRoot();
  for (auto _ : state) {
    for (auto& e : fs::directory_iterator(root / "Levels")) {
      if (e.path().extension() != ".json") continue;
      const std::string path = "Levels/" + e.path().stem().string();
      const std::string text = readFile(e.path());
      std::set<std::string> others;
      filesReadBy(nlohmann::json::parse(text, nullptr, false), root, others);
      std::vector<std::string> texts{text};
      for (auto& rel : others) texts.push_back(readFile(root / (rel + ".json")));
      auto ms = [](auto t) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
      };
      double parse = 1e9, parseAll = 1e9, cold = 1e9, warm = 1e9;
      for (int i = 0; i < 20; ++i) {
        // An untimed parse first, so the timed ones meet the allocator as a parse leaves it and
        // not as the previous load did: the baseline must not depend on what the loader frees.
        for (auto& other : texts) benchmark::DoNotOptimize(nlohmann::json::parse(other, nullptr, false));
        auto t = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
        parse = std::min(parse, ms(t));
        t = std::chrono::steady_clock::now();
        for (auto& other : texts) benchmark::DoNotOptimize(nlohmann::json::parse(other, nullptr, false));
        parseAll = std::min(parseAll, ms(t));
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
      state.counters[name + "_parse_ms"] = parse;
      state.counters[name + "_ratio"] = cold / parse;
      state.counters[name + "_files"] = static_cast<double>(texts.size());
      state.counters[name + "_parse_all_ms"] = parseAll;
      state.counters[name + "_ratio_all"] = cold / parseAll;
      state.counters[name + "_warm_ms"] = warm;
    }
  }
}
BENCHMARK(BM_RealLevelTemplateLoadAgainstParse)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
