// Level 5, the scoliosis, as a first-time player meets it: the cut, the retractors and the back
// eased open, six holes drilled point by point, two rods laid, the spine pulled straight, six
// screws and the back closing over them, the needle along the cut, by touch alone. The incision is
// not closed by the closing frames here; the screws close the back. Each point is held until its
// ring fills: a short hold leaves the ring part full for the next, a tap does nothing under Drag
// and everything under Tap to place, a pause or a lost focus keeps the ring, and a second finger
// holds nothing. Then leaving mid-operation: the shared counter starts again from zero.
#include "IncisionLevelFixture.h"
#include "StitchStrokes.h"
#include "core/ControlScheme.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "surgery/ScissorCutting.h"

namespace {

using Step = CuttingPanelManager::States;

class LevelFiveTest : public IncisionLevelTest {
 protected:
  void start() { startOperation(5, "RealScoliosis"); }
  void openUp() {
    cutAndOpen();
    ASSERT_TRUE(h().runUntil([&] { return panel().taskState == Step::Scissors; }, 60));
    h().seconds(0.6);
  }
  // Hold each point of a set as it shows up until its ring fills (a tap under Tap to place).
  void holdEach(const std::string& set, const std::string& kind) {
    for (int i = 1; i <= 6; ++i) {
      const std::string point = p("Surgery/Areas/" + set + "/" + kind + std::to_string(i));
      ASSERT_TRUE(h().runUntil([&] { return shown(point); }, 60)) << point;
      hold(point, 0.7);
    }
  }
  void hold(const std::string& point, double seconds) {
    ui().press(point);
    h().seconds(seconds);
    ui().release();
  }
  ScissorCutting& at(const std::string& point) { return *h().require(point).getComponent<ScissorCutting>(); }
  float ring(const std::string& point) { return at(point).ring->fillAmount; }
  void toTheDrill() {
    openUp();
    pick("Drill");
    take("Drill", "Surgery/Areas/Drill/Target");
  }
};

TEST_F(LevelFiveTest, APlayerStraightensTheSpineByTouchWithTheNextStepAlwaysShown) {
  start();
  openUp();
  EXPECT_TRUE(shown(p("Wound/Spine")));
  EXPECT_TRUE(shown(p("Wound/Retractor1")) && shown(p("Wound/Retractor2"))) << "both retractors hold the back open";
  EXPECT_TRUE(glowing("Drill"));

  pick("Drill");
  take("Drill", "Surgery/Areas/Drill/Target");
  EXPECT_TRUE(shown(p("Surgery/Areas/Holes/Hole1/Hand"))) << "the first spot to drill is pointed at";
  holdEach("Holes", "Hole");
  ASSERT_TRUE(h().runUntil([&] { return panel().taskNumber == 3; }, 60));
  EXPECT_TRUE(shown(p("Wound/Holes")));
  EXPECT_GE(heard("audio/laser"), 6) << "every hole is heard";
  EXPECT_EQ(heard("audio/hold_done"), 6);
  EXPECT_GE(heard("audio/drill_whirr"), 12) << "the drill whirrs while it is held";
  EXPECT_EQ(ScissorCutting::count, 0);
  EXPECT_EQ(static_cast<int>(panel().taskState), 3) << "the rods' task stands in the stitching kind";
  EXPECT_TRUE(shown(p("Wound/Opening"))) << "no closing frames in this level";
  h().seconds(0.6);

  pick("Rod");
  take("Rod", "Surgery/Areas/Rods/Target");
  EXPECT_TRUE(shown(p("Wound/rod1")));
  take("Rod1", "Surgery/Areas/Rods/Target1");
  EXPECT_TRUE(shown(p("Wound/rod2")));
  h().seconds(0.6);

  pick("Straighten");
  slide("Surgery/Areas/Straighten/Lever", 1);
  h().seconds(0.3);
  EXPECT_EQ(h().require(p("Wound/Spine")).getComponent<engine::Image>()->sprite.path,
            "art/patients/lowerback/spine_straight");
  // The holes stay for the screws, drawn over the rods that lie across them.
  engine::SceneObject& holes = h().require(p("Wound/Holes"));
  EXPECT_TRUE(holes.activeInHierarchy());
  EXPECT_GT(holes.siblingIndex(), h().require(p("Wound/rod2")).siblingIndex());
  h().seconds(0.4);

  pick("Screw");
  take("Screw", "Surgery/Areas/Screw/Target");
  for (int i = 1; i <= 6; ++i) {
    const std::string point = p("Surgery/Areas/Screws/Screw" + std::to_string(i));
    ASSERT_TRUE(h().runUntil([&] { return shown(point); }, 60)) << point;
    hold(point, 0.7);
    if (i < 6) {
      h().seconds(0.5);
      EXPECT_TRUE(shown(p("Wound/ScrewMarks/Screw" + std::to_string(i)))) << "a placed screw leaves its mark";
    }
  }
  ASSERT_TRUE(h().runUntil([&] { return panel().taskNumber == 6; }, 60));
  EXPECT_FALSE(shown(p("Wound/ScrewMarks"))) << "the back closed over the screws";
  EXPECT_FALSE(shown(p("Wound/Retractor1")) || shown(p("Wound/Retractor2"))) << "and the retractors came out";
  EXPECT_EQ(h().find(p("Wound/rod1")), nullptr) << "the back closed over the rods";
  EXPECT_EQ(h().find(p("Wound/rod2")), nullptr);
  EXPECT_TRUE(shown(p("Wound/Closed")));
  EXPECT_TRUE(shown(p("Surgery/Areas/Stitch")));
  h().seconds(0.6);

  pick("Needle");
  for (int i = 1; i <= 6; ++i) {
    stitchtest::strokeAcross(ui(), h().require(p("Surgery/Areas/Stitch/**/Needle")),
                             h().require(p("Surgery/Areas/Stitch/S" + std::to_string(i))));
    h().seconds(0.5);
  }
  EXPECT_EQ(h().require(p("Wound/Closed")).getComponent<engine::Image>()->sprite.path,
            "art/patients/lowerback/lowerback_stitch_6");
  h().frames(2);
  ASSERT_TRUE(shown(p("Surgery/EndTest")));
  ui().tap(p("Surgery/EndTest"));
  ui().tap(p("EndPanel/Finish"));
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
}

TEST_F(LevelFiveTest, AShortHoldLeavesTheRingPartFullAndTheNextHoldFinishesThePointOnce) {
  start();
  toTheDrill();
  const std::string first = p("Surgery/Areas/Holes/Hole1");
  ASSERT_TRUE(at(first).ring) << "the point has its ring";
  EXPECT_FLOAT_EQ(ring(first), 0);
  ui().tap(first);
  h().frame();
  EXPECT_EQ(ScissorCutting::count, 0) << "a tap drills nothing under Drag";
  hold(first, 0.3);
  h().seconds(0.5);
  EXPECT_EQ(ScissorCutting::count, 0);
  EXPECT_NEAR(ring(first), 0.5f, 0.1f) << "lifted early, the ring stays where it was";

  // A pause mid-hold keeps the ring; the hold goes on after it.
  ui().press(first);
  h().seconds(0.1);
  const float before = ring(first);
  back();
  h().seconds(0.5);
  EXPECT_FLOAT_EQ(ring(first), before);
  ui().release();
  ui().tap("**/PauseMenu(Clone)/Panel/Resume");
  h().seconds(0.3);
  EXPECT_FLOAT_EQ(ring(first), before);
  // A lost focus mid-hold keeps it too, and a second finger adds nothing while the first rests.
  ui().press(first);
  h().seconds(0.05);
  ui().cancel();
  const float kept = ring(first);
  EXPECT_GT(kept, before);
  h().seconds(0.3);
  EXPECT_FLOAT_EQ(ring(first), kept);
  ui().setPointerId(0);
  ui().press(p("TimerDisplay"));
  ui().setPointerId(1);
  hold(first, 0.7);
  ui().setPointerId(0);
  ui().release();
  EXPECT_FLOAT_EQ(ring(first), kept) << "two fingers make one gesture";
  EXPECT_EQ(ScissorCutting::count, 0);
  hold(first, 0.3);
  EXPECT_EQ(ScissorCutting::count, 1) << "the second hold fills the ring";
  EXPECT_EQ(heard("audio/hold_done"), 1);
  hold(first, 0.7);
  EXPECT_EQ(ScissorCutting::count, 1) << "a point is drilled once however often it is held";
  ASSERT_TRUE(h().runUntil([&] { return shown(p("Surgery/Areas/Holes/Hole2")); }, 60));
  hold(p("Surgery/Areas/Holes/Hole2"), 0.7);
  EXPECT_EQ(ScissorCutting::count, 2);

  // Out through the pause menu mid-drill, then the same operation again from the menus.
  back();
  ui().tap("**/PauseMenu(Clone)/Panel/Exit");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::MAINMENU; }, 60 * 5));
  h().frames(2);
  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frame();
  ui().tap("**/Case/Play");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && shown("**/Intro/Case/Start"); }, 60 * 10));
  EXPECT_EQ(ScissorCutting::count, 0);
  passIntro();
  toTheDrill();
  holdEach("Holes", "Hole");
  ASSERT_TRUE(h().runUntil([&] { return panel().taskNumber == 3; }, 60)) << "six holes again, not four";
}

// Under Tap to place the blade, the sliders and the points go by taps alone: a tap on the line's
// end makes the cut, a tap at a slider's end pulls it there, and a tap on each point drills or
// screws it. (The instruments are still taken to their targets here.)
TEST_F(LevelFiveTest, UnderTapToPlaceTapsAloneCutOpenDrillStraightenAndScrew) {
  UserPrefs::accelerometerFactor = static_cast<int>(ControlScheme::TapToPlace);
  // The far end of a slider's track on screen.
  auto end = [&](const std::string& slider) {
    auto& s = *h().require(p(slider)).getComponent<engine::Slider>();
    engine::SceneObject& area = *s.slideArea();
    const engine::Rect r = area.localRect();
    const bool up = s.direction == engine::SliderDirection::BottomToTop;
    const engine::Vec2 far = up ? engine::Vec2{r.center().x, r.yMax()} : engine::Vec2{r.xMax(), r.center().y};
    return engine::ui::screenMatrix(area).apply(far);
  };
  auto tapEach = [&](const std::string& set, const std::string& kind) {
    for (int i = 1; i <= 6; ++i) {
      const std::string point = p("Surgery/Areas/" + set + "/" + kind + std::to_string(i));
      ASSERT_TRUE(h().runUntil([&] { return shown(point); }, 60)) << point;
      ui().tap(point);
    }
  };
  start();
  pick("Scalpel");
  take("Scalpel", "Surgery/Areas/Scalpel/Target");
  ui().tap(end("Surgery/Areas/ScalpelCut"));
  ASSERT_TRUE(h().runUntil([&] { return panel().tasks[0].taskEnd; }, 60)) << "a tap on the line's end cuts";
  h().seconds(0.6);
  pick("Retractor");
  take("Retractor", "Surgery/Areas/Retract/Target");
  take("Retractor1", "Surgery/Areas/Retract/Target1");
  ui().tap(end("Surgery/Areas/Opening"));
  ASSERT_TRUE(h().runUntil([&] { return panel().taskState == Step::Scissors; }, 60)) << "a tap opens the back";
  h().seconds(0.6);
  pick("Drill");
  take("Drill", "Surgery/Areas/Drill/Target");
  tapEach("Holes", "Hole");
  ASSERT_TRUE(h().runUntil([&] { return panel().taskNumber == 3; }, 60)) << "six holes by taps";
  h().seconds(0.6);
  pick("Rod");
  take("Rod", "Surgery/Areas/Rods/Target");
  take("Rod1", "Surgery/Areas/Rods/Target1");
  h().seconds(0.6);
  pick("Straighten");
  ui().tap(end("Surgery/Areas/Straighten/Lever"));
  ASSERT_TRUE(h().runUntil([&] { return panel().taskNumber == 5; }, 60)) << "a tap pulls the lever";
  h().seconds(0.6);
  pick("Screw");
  take("Screw", "Surgery/Areas/Screw/Target");
  tapEach("Screws", "Screw");
  ASSERT_TRUE(h().runUntil([&] { return panel().taskNumber == 6; }, 60)) << "six screws by taps";
}

// Steady hand draws the points half again as large: a hold just past a point's Drag size counts.
class SteadyPoints : public LevelFiveTest, public ::testing::WithParamInterface<ControlScheme> {};

TEST_P(SteadyPoints, AHoldJustPastThePointsDragSizeCountsOnlyUnderSteadyHand) {
  UserPrefs::accelerometerFactor = static_cast<int>(GetParam());
  start();
  toTheDrill();
  const std::string first = p("Surgery/Areas/Holes/Hole1");
  ASSERT_TRUE(h().runUntil([&] { return shown(first); }, 60));
  engine::SceneObject& point = h().require(first);
  const engine::Rect r = point.localRect();
  const engine::Vec2 centre = engine::ui::screenMatrix(point).apply(r.center());
  const float unit = ui().ui().referenceScale();
  ui().press(centre + engine::Vec2{r.w * 0.62f * unit, 0});  // just past its edge at the Drag size
  h().seconds(0.7);
  ui().release();
  EXPECT_EQ(ScissorCutting::count, GetParam() == ControlScheme::SteadyHand ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Schemes, SteadyPoints, ::testing::Values(ControlScheme::Drag, ControlScheme::SteadyHand),
                         [](const auto& param) {
                           std::string name(controlscheme::label(param.param));
                           std::erase(name, ' ');
                           return name;
                         });

}  // namespace
