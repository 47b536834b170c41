// One save of the game's 65 keys with its durable flush (temp file, fsync, rename, fsync of the
// folder); the median of single saves is the figure to read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/data/Preferences.h"

namespace {

void save(engine::Preferences& p, int n) {
  // 8 single entries, 43 array elements and 14 more, as the progress store writes them.
  p.setBool("isTutorialShown", n % 2 == 0);
  p.setBool("isAppFirstLaunch", false);
  p.setInt("accelerometerFactor", 1);
  p.setInt("resolution", 1);
  p.setBool("dataSaved", true);
  p.setInt("levelBuyNewCar", 0);
  p.setString("adLastTime", "2026-12-23 16:00:" + std::to_string(n % 60));
  p.setBool("isVehicleRewarded", false);
  for (int i = 0; i < 24; ++i) p.setInt("starsAgainstLevel" + std::to_string(i), i);
  for (int i = 0; i < 3; ++i) p.setBool("episodeUnlockArray" + std::to_string(i), i == 0);
  for (int i = 0; i < 4; ++i) p.setBool("modesUnlockArray" + std::to_string(i), i == 0);
  for (int i = 0; i < 9; ++i) p.setBool("vehicleUnlockArray" + std::to_string(i), i == 0);
  for (int i = 0; i < 3; ++i) p.setInt("unlockLevelsArrays" + std::to_string(i), 1);
  for (const char* k : {"isAllVehiclesUnlock", "isAllEpisdoesUnlock", "isMusic", "isSound", "isRatesUS", "isTouch",
                        "isTilt", "RateUsNeverClicked"})
    p.setBool(k, true);
  for (const char* k : {"currentCameraControl", "selectedEpisode", "coinsCollected", "LEVELCOMPLETETIMEBONUS",
                        "LEVELCOMPLETETotalCoins"})
    p.setInt(k, 1);
  p.setInt("totalCoins", 1000 + n);  // changes every save, so every flush writes
  if (!p.flush()) throw std::runtime_error("flush failed");
}

void BM_SaveSixtyFiveKeysAndFlush(benchmark::State& state) {
  static const auto dir = std::filesystem::temp_directory_path() /
                          ("scrubin_bench_prefs_" + std::to_string(::getpid()));
  static struct Cleanup {
    ~Cleanup() { std::filesystem::remove_all(dir); }
  } cleanup;  // made before the store, so it runs after the store is gone
  static engine::Preferences prefs(dir.string());
  static int n = 0;
  for (auto _ : state) save(prefs, ++n);
}
// One save per repetition: the aggregates are over single saves.
BENCHMARK(BM_SaveSixtyFiveKeysAndFlush)
    ->Iterations(1)
    ->Repetitions(200)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
