// tests/hud/ResultFixture.h — the shipped game from the main menu into an operation, with the
// level timer display running on the HUD, for walking the pause and result screens by pointer
// input and the back key.
#pragma once

#include <string>

#include "../menus/MenuFixture.h"
#include "core/LevelManager.h"
#include "core/SoundManager.h"
#include "hud/HUDManager.h"
#include "hud/HUDMenuEventListner.h"
#include "hud/Timer.h"

class ResultTest : public MenuTest {
 protected:
  // Level selection, Play, the loading screen gone: the operation of the selected level runs.
  void toOperation(float seconds = 240) {
    if (state() != GameState::LEVELSELECTIONMENU) toLevelSelection();
    ui().tap("**/Case/Play");
    ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && !shown("**/Loading(Clone)"); }, 60 * 10));
    startClock(seconds);
  }
  // The level timer display on the HUD, registered and counting from `seconds`.
  Timer& startClock(float seconds) {
    HUDManager* hud = HUDManager::get();
    if (!hud) {
      engine::SceneObject& canvas = h().require("HUD");
      hud = &canvas.addComponent<HUDManager>();
      engine::SceneObject* display = h().instantiate("Levels/Shared/TimerDisplay", &canvas);
      hud->Timer_Hud.reset(display);
      hud->timer.reset(display->getComponent<Timer>());
    }
    hud->Timer_Hud->setActive(true);
    hud->timer->startTimer(seconds);
    h().frame();
    return *hud->timer;
  }
  Timer& timer() { return *HUDManager::get()->timer; }
  std::string text(std::string_view path) { return h().require(path).getComponent<engine::Text>()->text; }
  // Two taps on the same spot, as a quick double tap would land: the first a deliberate tap on
  // the object, the second raw input right after it.
  void doubleTap(std::string_view path) {
    engine::Vec2 at = ui().screenPoint(path);
    ui().tap(path);
    ui().tap(at);
  }
  void timeUp() {
    timer().startTimer(0.5f);
    ASSERT_TRUE(h().runUntil([&] { return state() == GameState::CRASHED; }, 120));
    h().frame();
  }
  bool musicMuted() { return SoundManager::Instance().music()->mute; }
};
