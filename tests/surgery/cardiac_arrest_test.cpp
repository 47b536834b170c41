// Level 8, "Cardiac Arrest", through its real template and pointer input: the emergency, the
// defibrillator's switches and levers, the pads, the shock and the heart beating again, with the
// next step always shown and every step heard; then the awkward moments: early and repeated
// presses, a lever stopped just short, pads on each other's marks, the back key during the shock,
// and the level left mid-shock and played again.
#include "WalkthroughFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "surgery/ApendixManager.h"
#include "surgery/CardicArrestButtons.h"
#include "surgery/DragHandlerCardicArrest.h"
#include "surgery/ItemToBePlacedcardicArrest.h"

namespace {

using engine::Vec2;

constexpr const char* kLevel = "**/LevelCardicArrest(Clone)";
constexpr const char* kShockEvent = "Activity:ShockButtonPressed:Level8";

class CardiacArrestTest : public WalkthroughTest {
 protected:
  // From the level selection's Operate (level 8 open) through the intro and the emergency.
  void startOperation() { startFromSelection(8); }
  void toPrepare() {
    startOperation();
    ASSERT_TRUE(shown("**/HUD/EmergencySymbol"));
    h().seconds(3);
    ASSERT_TRUE(shown(p("Phases/Prepare")));
  }
  void toPads() {
    toPrepare();
    chargeTheDefibrillator();
    ASSERT_TRUE(shown(p("Phases/Pads")));
  }
  void placePads() {
    ui().drag(p("Phases/Pads/Tray/PadRight"), p("Phases/Pads/Chest/PadRight"));
    ui().drag(p("Phases/Pads/Tray/PadLeft"), p("Phases/Pads/Chest/PadLeft"));
    h().seconds(0.5);
  }
  static std::string p(const std::string& rest) { return std::string(kLevel) + "/" + rest; }
  engine::Slider& slider(const std::string& name) {
    return *h().require(p("Phases/Prepare/Device/" + name), true).getComponent<engine::Slider>();
  }
  int panel() { return ApendixManager::Instance()->currentPanel; }
};

// The arrest's readout goes to the corner the level clock leaves free, on either tray side.
class CardiacArrestReadout : public CardiacArrestTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CardiacArrestReadout, LeavesTheClockAndItsPauseButtonClear) {
  UserPrefs::isLeftHanded = GetParam();
  ui().setScreenSize({1024, 768});
  toPrepare();
  const engine::Rect readout = engine::ui::screenRect(h().require("**/HUD/CardiacMonitor"));
  EXPECT_FALSE(readout.overlaps(engine::ui::screenRect(h().require("**/TimerDisplay"))));
  EXPECT_FALSE(readout.overlaps(engine::ui::screenRect(h().require("**/TimerDisplay/**/Pause"))));
}

INSTANTIATE_TEST_SUITE_P(BothTraySides, CardiacArrestReadout, ::testing::Bool(),
                         [](const auto& c) { return c.param ? "TrayLeft" : "TrayRight"; });

TEST_F(CardiacArrestTest, APlayerRestartsTheHeartByTouchWithTheNextStepAlwaysShown) {
  startOperation();
  EXPECT_TRUE(shown("**/HUD/EmergencySymbol"));
  EXPECT_EQ(heard("audio/flatline"), 1);
  EXPECT_FALSE(shown(p("Phases/Prepare"))) << "the emergency first";
  h().seconds(3);
  EXPECT_FALSE(shown("**/HUD/EmergencySymbol"));
  EXPECT_TRUE(shown("**/HUD/CardiacMonitor"));
  ASSERT_TRUE(shown(p("Phases/Prepare")));
  EXPECT_FALSE(message().empty());

  // The switches, in order, each pointed at in turn.
  const int clicks = heard("audio/button_click");
  for (int n = 1; n <= 3; ++n) {
    const std::string sw = p("Phases/Prepare/Device/Switch" + std::to_string(n));
    EXPECT_TRUE(shown(sw + "/Hand")) << n;
    ui().tap(sw);
    EXPECT_EQ(CardicArrestButtons::counter, n);
    EXPECT_TRUE(shown(p("Phases/Prepare/Tick")));
    h().seconds(0.6);
    EXPECT_FALSE(shown(p("Phases/Prepare/Tick")));
  }
  EXPECT_EQ(heard("audio/button_click") - clicks, 3);
  EXPECT_EQ(h().require(p("Phases/Prepare/Device")).getComponent<engine::Image>()->sprite.path,
            "art/instruments/defibrillator_3");
  EXPECT_TRUE(shown(p("Phases/Prepare/ChargeHint"))) << "the levers' turn";

  ui().slide(p("Phases/Prepare/Device/Charge"), 10);
  EXPECT_FALSE(shown(p("Phases/Prepare/ChargeHint")));
  EXPECT_TRUE(shown(p("Phases/Prepare/EnergyHint")));
  EXPECT_EQ(heard("audio/defibrillator_charge"), 1);
  ui().slide(p("Phases/Prepare/Device/Energy"), 10);
  h().seconds(0.5);
  EXPECT_EQ(panel(), 1);
  ASSERT_TRUE(shown(p("Phases/Pads")));
  EXPECT_TRUE(shown(p("Phases/Pads/Hints/PadRight")));
  EXPECT_TRUE(shown(p("Phases/Pads/Hints/PadLeft")));
  EXPECT_FALSE(shown(p("Phases/Pads/Shock")));

  ui().drag(p("Phases/Pads/Tray/PadRight"), p("Phases/Pads/Chest/PadRight"));
  EXPECT_TRUE(shown(p("Phases/Pads/Chest/PadRight/PadRight")));
  EXPECT_FALSE(shown(p("Phases/Pads/Hints/PadRight")));
  EXPECT_FALSE(shown(p("Phases/Pads/Shock"))) << "one pad is not enough";
  ui().drag(p("Phases/Pads/Tray/PadLeft"), p("Phases/Pads/Chest/PadLeft"));
  EXPECT_EQ(ItemToBePlacedcardicArrest::counter, 2);
  ASSERT_TRUE(shown(p("Phases/Pads/Shock")));
  EXPECT_TRUE(shown(p("Phases/Pads/Shock/Hand")));
  EXPECT_EQ(heard("audio/swipe"), 2);

  ui().tap(p("Phases/Pads/Shock"));
  EXPECT_EQ(events(kShockEvent), 1);
  EXPECT_TRUE(shown(p("Phases/Pads/Glow")));
  EXPECT_EQ(heard("audio/defibrillator_shock"), 1);
  EXPECT_EQ(message().rfind("Shock delivered", 0), 0u) << "no longer asks for the shock";
  h().seconds(3.5);
  EXPECT_EQ(panel(), 1) << "not before 3.6 s";
  EXPECT_FALSE(shown(p("Phases/Pads/Glow")));
  h().seconds(0.2);
  EXPECT_EQ(panel(), 2);
  ASSERT_TRUE(shown(p("EndPanel")));
  EXPECT_FALSE(shown("**/HUD/CardiacMonitor")) << "the heart beats again";
  EXPECT_EQ(heard("audio/heart_restart"), 1);
  EXPECT_TRUE(message().empty());
  ui().tap(p("EndPanel/Finish"));
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
}

// The level's own monitor tells the same story as the banner: no pulse and a flat line through
// the arrest, a pulse and a beat again once the shock has brought the heart back; the clock stops
// with the shock. The room's wall monitor agrees: a fibrillating trace over its heartbeat while
// the case is told (the patient arrives with his heart stopped) until the heart is back. The case
// told beforehand lists the steps in the order the game asks for them.
TEST_F(CardiacArrestTest, TheMonitorShowsNoPulseUntilTheShockBringsTheHeartBack) {
  UserPrefs::unlockLevelsArrays[0] = 8;
  toLevelSelection();
  ui().tap("**/Case/Play");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && shown("**/Intro/Case/Start"); }, 60 * 10));
  h().seconds(12);  // the case typed out
  const std::string story = h().require(p("Intro/Case/Text")).getComponent<engine::Text>()->text;
  const auto charge = story.find("harge"), pads = story.find("pads"), shock = story.find("shock");
  ASSERT_NE(shock, std::string::npos) << story;
  EXPECT_LT(charge, pads) << story;
  EXPECT_LT(pads, shock) << story;
  auto wallArrest = [&] { return h().require("**/Backdrop/WallMonitor").getComponent<engine::Image>()->enabled(); };
  EXPECT_TRUE(wallArrest()) << "no heartbeat on the wall while the case of a stopped heart is told";
  passIntro();
  EXPECT_TRUE(wallArrest());

  const std::string display = p("TimerDisplay");
  auto rate = [&] { return h().require(display + "/Rate").getComponent<engine::Text>()->text; };
  auto trace = [&] { return h().require(display + "/Screen/Beat").getComponent<engine::Image>()->sprite.path; };
  const std::string flat = "art/ui/timer_flatline";
  for (int second = 0; second < 4; ++second) {  // the emergency, then the monitor's refreshes
    SCOPED_TRACE(second);
    EXPECT_EQ(rate(), "0");
    EXPECT_EQ(trace(), flat);
    h().seconds(1);
  }
  chargeTheDefibrillator();
  placePads();
  EXPECT_EQ(rate(), "0");
  EXPECT_EQ(trace(), flat);
  ui().tap(p("Phases/Pads/Shock"));
  const Timer& timer = *h().require(display).getComponent<Timer>();
  const float atShock = timer.timeLeft;
  h().seconds(2);
  EXPECT_EQ(rate(), "0") << "the heart is not back before the flash is over";
  EXPECT_TRUE(wallArrest());
  h().seconds(2);
  ASSERT_TRUE(shown(p("EndPanel")));
  EXPECT_FALSE(wallArrest()) << "the wall's heartbeat is back";
  EXPECT_GE(std::stoi(rate()), 70);
  EXPECT_LT(std::stoi(rate()), 90);
  EXPECT_NE(trace(), flat);
  EXPECT_EQ(timer.timeLeft, atShock) << "the clock stopped with the shock";
  const std::string back = rate();
  h().seconds(3);
  EXPECT_EQ(rate(), back);
}

TEST_F(CardiacArrestTest, SwitchesCountOnceEachAndTheLeversWaitForTheirTurnAndTheirTop) {
  toPrepare();
  // A lever before the switches, and a later switch before the first, do nothing.
  ui().slide(p("Phases/Prepare/Device/Charge"), 10);
  EXPECT_EQ(slider("Charge").value(), 0);
  ui().tap(p("Phases/Prepare/Device/Switch2"));
  EXPECT_EQ(CardicArrestButtons::counter, 0);
  // A quick second tap on the first switch still counts one.
  ui().tap(p("Phases/Prepare/Device/Switch1"));
  ui().tap(p("Phases/Prepare/Device/Switch1"));
  EXPECT_EQ(CardicArrestButtons::counter, 1);
  h().seconds(0.6);
  ui().tap(p("Phases/Prepare/Device/Switch2"));
  h().seconds(0.6);
  EXPECT_EQ(CardicArrestButtons::counter, 2);
  EXPECT_FALSE(slider("Charge").interactable) << "locked after two switches";
  ui().tap(p("Phases/Prepare/Device/Switch3"));
  EXPECT_TRUE(slider("Charge").interactable) << "unlocked by the third";
  h().seconds(0.6);

  // Just short of the top: nothing yet.
  ui().slide(p("Phases/Prepare/Device/Charge"), 9);
  EXPECT_EQ(slider("Charge").value(), 9);
  EXPECT_FALSE(slider("Energy").interactable);
  EXPECT_FALSE(shown(p("Phases/Prepare/EnergyHint")));
  ui().slide(p("Phases/Prepare/Device/Charge"), 10);
  EXPECT_TRUE(slider("Energy").interactable);
  ui().slide(p("Phases/Prepare/Device/Energy"), 9);
  h().frame();
  EXPECT_EQ(panel(), 0);
  // The top reached, let go and reached again: one panel on.
  slider("Energy").setValue(10);
  slider("Energy").setValue(9);
  slider("Energy").setValue(10);
  EXPECT_EQ(panel(), 1);
  EXPECT_EQ(CardicArrestButtons::counter, 0) << "back to zero with its panel";
}

TEST_F(CardiacArrestTest, PadsOnEachOthersMarksGoBackAndOneShockMovesOnOnePanel) {
  toPads();
  const std::string padR = p("Phases/Pads/Tray/PadRight");
  const engine::Vec3 home = h().require(padR).worldPosition();
  for (auto [pad, mark] : {std::pair{"PadRight", "PadLeft"}, std::pair{"PadLeft", "PadRight"}}) {
    ui().drag(p(std::string("Phases/Pads/Tray/") + pad), p(std::string("Phases/Pads/Chest/") + mark));
    EXPECT_TRUE(shown(p(std::string("Phases/Pads/Tray/") + pad))) << pad << " stays off " << mark;
  }
  h().seconds(0.4);  // it glides there
  EXPECT_EQ(h().require(padR).worldPosition(), home) << "back where its drag began";
  EXPECT_EQ(ItemToBePlacedcardicArrest::counter, 0);
  EXPECT_FALSE(DragHandlerCardicArrest::beingDragged);

  // A placed pad dragged onto the other mark stays where it is.
  ui().drag(padR, p("Phases/Pads/Chest/PadRight"));
  ui().drag(p("Phases/Pads/Chest/PadRight/PadRight"), p("Phases/Pads/Chest/PadLeft"));
  EXPECT_TRUE(shown(p("Phases/Pads/Chest/PadRight/PadRight")));
  EXPECT_EQ(ItemToBePlacedcardicArrest::counter, 1);
  ui().drag(p("Phases/Pads/Tray/PadLeft"), p("Phases/Pads/Chest/PadLeft"));
  ASSERT_TRUE(shown(p("Phases/Pads/Shock")));

  // The shock button goes with its press; further taps there reach nothing.
  const Vec2 shock = ui().screenPoint(p("Phases/Pads/Shock"));
  ui().tap(shock);
  EXPECT_FALSE(shown(p("Phases/Pads/Shock")));
  ui().tap(shock);
  ui().tap(shock);
  // The back key during the 3.6 s holds the count.
  h().seconds(1);
  back();
  ASSERT_EQ(state(), GameState::PAUSED);
  h().seconds(5);
  EXPECT_EQ(panel(), 1);
  back();
  ASSERT_EQ(state(), GameState::GAMEPLAY);
  h().seconds(2.3);
  EXPECT_EQ(panel(), 1) << "the paused seconds did not count";
  h().seconds(0.5);
  EXPECT_EQ(panel(), 2);
  EXPECT_EQ(events(kShockEvent), 1);
  h().seconds(5);
  EXPECT_EQ(panel(), 2) << "never twice";
}

TEST_F(CardiacArrestTest, LeftMidShockAndPlayedAgainItStartsFromZero) {
  toPads();
  placePads();
  ui().tap(p("Phases/Pads/Shock"));
  h().seconds(1);
  back();
  ASSERT_EQ(state(), GameState::PAUSED);
  ui().tap("**/PauseMenu(Clone)/Panel/Exit");
  ASSERT_TRUE(h().runUntil([&] { return scene() == "MenusScene" && !shown(kLevel); }, 60 * 5));
  h().seconds(5);
  EXPECT_EQ(ItemToBePlacedcardicArrest::counter, 0);

  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frame();
  ui().tap("**/Case/Play");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && shown("**/Intro/Case/Start"); }, 60 * 10));
  EXPECT_EQ(CardicArrestButtons::counter, 0);
  EXPECT_EQ(ItemToBePlacedcardicArrest::counter, 0);
  EXPECT_EQ(panel(), 0);
  EXPECT_TRUE(h().require("**/Backdrop/WallMonitor").getComponent<engine::Image>()->enabled())
      << "the new patient's heart has stopped too";
  h().seconds(0.6);
  ui().tap("**/Intro/Case/Start");
  h().seconds(3.5);
  ASSERT_TRUE(shown(p("Phases/Prepare")));
  switchOnTheDefibrillator();
  EXPECT_TRUE(slider("Charge").interactable) << "three switches again, counted from zero";
}

}  // namespace
