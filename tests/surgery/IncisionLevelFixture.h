// tests/surgery/IncisionLevelFixture.h — an incision operation played from the level selection of
// a progress that has it open: the intro's Start, tray taps, instruments taken to their targets,
// sliders slid, with what the player sees and hears along the way.
#pragma once

#include <string>
#include <vector>

#include "../menus/MenuFixture.h"
#include "core/UserPrefs.h"
#include "engine/audio/AudioSystem.h"
#include "hud/MessageBox.h"
#include "surgery/CuttingPanelManager.h"

class IncisionLevelTest : public MenuTest {
 protected:
  void startOperation(int level, const std::string& root) {
    root_ = "**/" + root + "(Clone)";
    UserPrefs::unlockLevelsArrays[0] = level;
    toLevelSelection();
    ui().tap("**/Case/Play");
    ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && shown("**/Intro/Case/Start"); }, 60 * 10));
    h().seconds(0.6);
    ui().tap("**/Intro/Case/Start");
    h().seconds(0.5);
  }
  std::string p(const std::string& rest) const { return root_ + "/" + rest; }
  CuttingPanelManager& panel() { return *h().require(p("Surgery")).getComponent<CuttingPanelManager>(); }
  bool glowing(const std::string& tool) { return shown(p("Surgery/Tray/" + tool + "/Glow")); }
  std::string message() {
    MessageBox* box = MessageBox::get();
    return box && box->messageBoxRect->activeInHierarchy() ? box->text->text : "";
  }
  int heard(std::string_view clip) {
    int n = 0;
    for (auto& a : engine::audio::install(world()).activity())
      n += a.kind == engine::AudioActivity::Kind::OneShot && a.clip == clip;
    return n;
  }
  // Tap the tool in the tray and wait for the tray to slide away.
  void pick(const std::string& tool) {
    ui().tap(p("Surgery/Tray/" + tool));
    h().seconds(0.7);
  }
  // Take the instrument in the hand to a target.
  void take(const std::string& instrument, const std::string& target) {
    ui().drag(p("Instruments/" + instrument), p(target));
    h().seconds(0.3);
  }
  float slide(const std::string& slider, float value) {
    const float v = ui().slide(p(slider), value);
    h().seconds(0.2);
    return v;
  }

  std::string root_;
};
