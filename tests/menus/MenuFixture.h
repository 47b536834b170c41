// tests/menus/MenuFixture.h — the shipped game from its first scene, driven through pointer input
// and the back key, with platform services that record a quit instead of quitting.
#pragma once

#include <memory>
#include <string>

#include "../game/GameFixture.h"
#include "core/GameManager.h"
#include "engine/platform/PlatformServices.h"
#include "engine/testing/UiDriver.h"
#include "menus/LevelSelectionMenuListnerNew.h"
#include "menus/MenuManager.h"

class MenuTest : public GameTest {
 protected:
  // `resources`: the shipped tree, or a changed copy of it.
  explicit MenuTest(std::filesystem::path resources = engine::testing::defaultResourceRoot())
      : GameTest(engine::testing::HarnessOptions{.resources = std::move(resources), .createScene = false}) {
    services_ = std::make_unique<engine::PlatformServices>(world(), engine::AppSettings{}, prefsDir_.path().string());
    ui_ = std::make_unique<engine::testing::UiDriver>(h());
  }

  engine::testing::UiDriver& ui() { return *ui_; }
  engine::PlatformServices& services() { return *services_; }
  GameManager& gm() { return GameManager::Instance(); }
  GameState state() { return gm().currentGameState; }
  std::string scene() { return h().scenes().activeSceneName(); }
  int count(std::string_view path) { return static_cast<int>(h().findAll(path, true).size()); }
  bool shown(std::string_view path) { return h().find(path) != nullptr; }

  // The splash plays out and the first menus scene shows the main menu.
  void launch() {
    ASSERT_TRUE(h().scenes().loadStartScene());
    ASSERT_TRUE(h().runUntil([&] { return shown("Managers/MainMenu(Clone)"); }, 60 * 8));
    h().frame();
  }
  // Straight into the first menus scene (no splash).
  void toMainMenu() {
    ASSERT_TRUE(h().scenes().loadSceneNow("Plugins"));
    h().frames(2);
  }
  void toLevelSelection() {
    toMainMenu();
    ui().tap("Managers/MainMenu(Clone)/Play");
    h().frame();
  }
  void back() {
    world().input().pressKey("escape");
    h().frame();
    world().input().releaseKey("escape");
    h().frame();
  }
  int events(const std::string& name) {
    int n = 0;
    for (auto& e : DesignEventRecorder::recent()) n += e == name;
    return n;
  }

  std::unique_ptr<engine::PlatformServices> services_;
  std::unique_ptr<engine::testing::UiDriver> ui_;
};
