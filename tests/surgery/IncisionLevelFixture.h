// tests/surgery/IncisionLevelFixture.h — an incision operation played from the level selection of
// a progress that has it open: the intro's Start, tray taps, instruments taken to their targets,
// sliders slid, with what the player sees and hears along the way.
#pragma once

#include <string>
#include <vector>

#include "WalkthroughFixture.h"
#include "surgery/CuttingPanelManager.h"

class IncisionLevelTest : public WalkthroughTest {
 protected:
  void startOperation(int level, const std::string& root) {
    root_ = "**/" + root + "(Clone)";
    startFromSelection(level);
  }
  std::string p(const std::string& rest) const { return root_ + "/" + rest; }
  CuttingPanelManager& panel() { return *h().require(p("Surgery")).getComponent<CuttingPanelManager>(); }
  bool glowing(const std::string& tool) { return shown(p("Surgery/Tray/" + tool + "/Glow")); }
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
  // The cut done plainly: the scalpel taken to its line and slid along it.
  void cut() {
    pick("Scalpel");
    take("Scalpel", "Surgery/Areas/Scalpel/Target");
    slide("Surgery/Areas/ScalpelCut", 1);
    h().seconds(0.6);
  }
  // The cut and the opening done plainly: the scalpel along its line, both retractors in, the
  // opening slid all the way.
  void cutAndOpen() {
    cut();
    pick("Retractor");
    take("Retractor", "Surgery/Areas/Retract/Target");
    take("Retractor1", "Surgery/Areas/Retract/Target1");
    slide("Surgery/Areas/Opening", 4);
  }

  std::string root_;
};
