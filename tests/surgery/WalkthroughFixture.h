// tests/surgery/WalkthroughFixture.h — an operation played as a player starts it: from the level
// selection's Play through the intro's Start, with what the player reads and hears along the way.
// The walkthrough fixtures build their taps, drags and holds on this.
#pragma once

#include <string>
#include <string_view>

#include "../game/HeardSounds.h"
#include "../menus/MenuFixture.h"
#include "core/UserPrefs.h"
#include "engine/audio/AudioSystem.h"
#include "hud/MessageBox.h"

class WalkthroughTest : public MenuTest {
 protected:
  // With `newest` > 0 the progress has levels up to it open, so the selection offers that one;
  // 0 leaves the progress as it is.
  void startFromSelection(int newest = 0) {
    if (newest > 0) UserPrefs::unlockLevelsArrays[0] = newest;
    toLevelSelection();
    ui().tap("**/Case/Play");
    ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && shown("**/Intro/Case/Start"); }, 60 * 10));
    if (newest > 0) {
      ASSERT_EQ(UserPrefs::currentLevel, newest);
    }
    passIntro();
  }
  // The intro's Start pressed once its case has settled, and the level's first moments run.
  void passIntro() {
    h().seconds(0.6);
    ui().tap("**/Intro/Case/Start");
    h().seconds(0.5);
  }
  // The arrest level's defibrillator made ready by touch, as its steps ask: the three switches,
  // each given the time to take; charged, also both levers slid to the top and the pads' panel
  // given the time to come.
  static constexpr const char* kArrestDevice = "**/LevelCardicArrest(Clone)/Phases/Prepare/Device/";
  void switchOnTheDefibrillator() {
    for (int n = 1; n <= 3; ++n) {
      ui().tap(kArrestDevice + std::string("Switch") + std::to_string(n));
      h().seconds(0.6);
    }
  }
  void chargeTheDefibrillator() {
    switchOnTheDefibrillator();
    ui().slide(kArrestDevice + std::string("Charge"), 10);
    ui().slide(kArrestDevice + std::string("Energy"), 10);
    h().seconds(0.5);
  }
  // The message box's text while it is up, else "".
  std::string message() {
    MessageBox* box = MessageBox::get();
    return box && box->messageBoxRect->activeInHierarchy() ? box->text->text : "";
  }
  // How often `clip` was played as a one-shot.
  int heard(std::string_view clip) { return oneShotsOf(engine::audio::install(world()), clip); }
};
