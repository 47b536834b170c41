// tests/game/GameFixture.h — a fresh game for each test: a harness world with the game's types
// registered, an empty preferences store in a temporary folder, and every class-wide value of
// the game back at its initial value, as in a new process (the new world resets what registered
// a static reset; the process-wide values are reset here).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

#include "core/Constants.h"
#include "core/GameSettings.h"
#include "game/GameTypes.h"
#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/data/Preferences.h"
#include "engine/testing/Harness.h"
#include "menus/UnlockModesEventListner.h"
#include "services/DesignEventRecorder.h"

// A temporary folder removed with the object.
class TempDir {
 public:
  TempDir() {
    static int n = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("scrubin-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  // Writes `text` to <folder>/<relative>, making the folders on the way.
  void write(const std::string& relative, const std::string& text) const {
    auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

 private:
  std::filesystem::path path_;
};

inline void resetGameStatics() {
  registerGameTypes();
  UserPrefs::ResetToInitial();
  Constants::ResetToInitial();
  DesignEventRecorder::clear();
  GameSettings::reload();
}

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(engine::testing::HarnessOptions options = {})
      : harness_(std::make_unique<engine::testing::Harness>(std::move(options))) {
    resetGameStatics();
    prefs_ = std::make_unique<engine::Preferences>(prefsDir_.path().string());
    GameWorld::attach(harness_->world(), prefs_.get());
  }
  ~GameTest() override { GameWorld::detach(); }

  engine::testing::Harness& h() { return *harness_; }
  engine::World& world() { return harness_->world(); }
  engine::Preferences& prefs() { return *prefs_; }
  // The store as a fresh process would read it from its file.
  std::unique_ptr<engine::Preferences> reopenPrefs() const {
    return std::make_unique<engine::Preferences>(prefsDir_.path().string());
  }
  nlohmann::json prefsFile() const {
    std::ifstream in(prefsDir_.path() / "prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
  }

  TempDir prefsDir_;
  std::unique_ptr<engine::testing::Harness> harness_;
  std::unique_ptr<engine::Preferences> prefs_;
};
