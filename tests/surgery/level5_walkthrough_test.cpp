// Level 5, the scoliosis, as a first-time player meets it: the cut, the retractors and the back
// eased open, six holes drilled point by point, two rods laid, the spine pulled straight, six
// screws and the back closing over them, the needle along the cut, by touch alone. The incision is
// not closed by the closing frames here; the screws close the back. Then quick taps on the points
// and leaving mid-operation: the shared counter starts again from zero.
#include "IncisionLevelFixture.h"
#include "StitchStrokes.h"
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
  // Tap each point of a set as it shows up.
  void tapEach(const std::string& set, const std::string& kind) {
    for (int i = 1; i <= 6; ++i) {
      const std::string point = p("Surgery/Areas/" + set + "/" + kind + std::to_string(i));
      ASSERT_TRUE(h().runUntil([&] { return shown(point); }, 60)) << point;
      ui().tap(point);
    }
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
  tapEach("Holes", "Hole");
  ASSERT_TRUE(h().runUntil([&] { return panel().taskNumber == 3; }, 60));
  EXPECT_TRUE(shown(p("Wound/Holes")));
  EXPECT_GE(heard("audio/laser"), 6) << "every hole is heard";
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
    ui().tap(point);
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

TEST_F(LevelFiveTest, QuickTapsDrillEachSpotOnceAndLeavingMidwayStartsTheCounterAgain) {
  start();
  openUp();
  pick("Drill");
  take("Drill", "Surgery/Areas/Drill/Target");
  const std::string first = p("Surgery/Areas/Holes/Hole1");
  ui().tap(first);
  ui().tap(first);
  ui().tap(first);
  EXPECT_EQ(ScissorCutting::count, 1) << "a point is drilled once however often it is tapped";
  ASSERT_TRUE(h().runUntil([&] { return shown(p("Surgery/Areas/Holes/Hole2")); }, 60));
  ui().tap(p("Surgery/Areas/Holes/Hole2"));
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
  openUp();
  pick("Drill");
  take("Drill", "Surgery/Areas/Drill/Target");
  tapEach("Holes", "Hole");
  ASSERT_TRUE(h().runUntil([&] { return panel().taskNumber == 3; }, 60)) << "six holes again, not four";
}

}  // namespace
