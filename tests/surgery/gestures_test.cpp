// The gesture each task asks for, on level 1 as a player meets it: taps alone finish the
// operation under Tap to place and under no other scheme; a cotton spot counts only when the held
// cotton is moved across it in a press begun after the cotton was offered, by the first finger
// down; a wipe that crosses no spot is a slip.
#include "WalkthroughFixture.h"
#include "core/ControlScheme.h"
#include "core/Slips.h"
#include "core/UserPrefs.h"
#include "surgery/ItemToBePlaced.h"
#include "surgery/SceneManager1.h"

namespace {

constexpr const char* kLevel = "**/Level1(Clone)";

class GesturesTest : public WalkthroughTest {
 protected:
  static std::string p(const std::string& rest) { return std::string(kLevel) + "/" + rest; }
  SceneManager1& seq() { return *h().require(p("Surgery")).getComponent<SceneManager1>(); }
  void pick(const std::string& tool) {
    ui().tap(p("Surgery/Tray/" + tool));
    h().seconds(0.7);
  }
  void tapEach(const std::vector<std::string>& targets) {
    for (auto& t : targets) {
      if (!shown(p(t))) continue;  // the play is stuck before this task
      ui().tap(p(t));
      h().seconds(0.3);
    }
    h().seconds(1.5);
  }
  void tourniquetByCarry() {
    pick("Tourniquet");
    ui().press(p("Instruments/Tourniquet"));
    ui().moveTo(p("Surgery/Areas/Tourniquet/Point"), 8);
    ui().release();
    h().seconds(1.5);
    ASSERT_EQ(seq().taskNumber, 1);
  }
  static std::string spot(int i) { return "Surgery/Areas/Cotton/Row/P" + std::to_string(i); }
};

struct TapsCase {
  ControlScheme scheme;
  bool finishes;
};
class TapsAlone : public GesturesTest, public ::testing::WithParamInterface<TapsCase> {};

TEST_P(TapsAlone, LevelOneFinishesByTapsOnlyUnderTapToPlace) {
  UserPrefs::accelerometerFactor = static_cast<int>(GetParam().scheme);
  startFromSelection();
  pick("Tourniquet");
  tapEach({"Surgery/Areas/Tourniquet/Point"});
  pick("Cotton");
  tapEach({spot(1), spot(2), spot(3), spot(4), spot(5)});
  pick("Needle");
  tapEach({"Surgery/Areas/Needle/Point"});
  pick("Bandage");
  tapEach({"Surgery/Areas/Bandage/Point"});
  if (!GetParam().finishes) {
    EXPECT_EQ(seq().taskNumber, 0) << "a tap does not put the tourniquet on";
    EXPECT_FALSE(shown(p("Surgery/EndTest")));
    return;
  }
  ASSERT_TRUE(shown(p("Surgery/EndTest")));
  ui().tap(p("Surgery/EndTest"));
  ui().tap(p("EndPanel/Finish"));
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
}

INSTANTIATE_TEST_SUITE_P(Schemes, TapsAlone,
                         ::testing::Values(TapsCase{ControlScheme::TapToPlace, true},
                                           TapsCase{ControlScheme::Drag, false},
                                           TapsCase{ControlScheme::SteadyHand, false}),
                         [](const auto& param) {
                           std::string name(controlscheme::label(param.param.scheme));
                           std::erase(name, ' ');
                           return name;
                         });

TEST_F(GesturesTest, ASpotCountsOnlyUnderTheHeldCottonMovedAcrossItByTheFirstFingerOfAFreshPress) {
  startFromSelection();
  tourniquetByCarry();

  // A finger already down before the cotton is offered wipes nothing.
  ui().setPointerId(0);
  ui().press(p("Patient"));
  ui().setPointerId(1);
  pick("Cotton");
  ui().setPointerId(0);
  ui().moveTo(p(spot(1)), 8);
  ui().release();
  h().frames(2);
  EXPECT_EQ(ItemToBePlaced::count1, 0) << "a press from before the offer";

  // A press landing on a spot, and a tap, take nothing.
  ui().press(p(spot(1)));
  ui().release();
  ui().tap(p(spot(2)));
  h().frames(2);
  EXPECT_EQ(ItemToBePlaced::count1, 0);

  // With a first finger resting, a second one's stroke adds nothing.
  ui().setPointerId(0);
  ui().press(p("Patient"));
  ui().setPointerId(1);
  ui().press(p("Instruments/Cotton"));
  ui().moveTo(p(spot(1)), 8);
  ui().release();
  ui().setPointerId(0);
  ui().release();
  h().frames(2);
  EXPECT_EQ(ItemToBePlaced::count1, 0) << "two fingers make one gesture";

  // A stroke across the first spot takes it; one that crosses no spot is a slip.
  const int slips = Slips::count();
  ui().press(p("Instruments/Cotton"));
  ui().moveTo(p(spot(1)), 8);
  ui().release();
  h().frames(2);
  EXPECT_GE(ItemToBePlaced::count1, 1);
  EXPECT_EQ(Slips::count(), slips);
  ui().press(engine::Vec2{200, 650});
  ui().moveTo(engine::Vec2{400, 650}, 8);
  ui().release();
  h().frames(2);
  EXPECT_EQ(Slips::count(), slips + 1) << "a wipe that touched no spot";

  // A quick sweep over the rest takes every spot it crosses.
  ui().press(p(spot(1)));
  ui().moveTo(p(spot(5)), 2);
  ui().release();
  h().seconds(1.5);
  EXPECT_EQ(seq().taskNumber, 2);
}

}  // namespace
