// Level 9, the appendix, as a first-time player meets it: the scalpel drawn along the dotted line,
// two retractors and the incision eased open, the appendix brought out and cut free with the
// scissors, four stitches along the closed cut, the stitch check and Finish, by touch alone, the next
// step always shown and heard. Then a scalpel dragged back and forth, and a wrong instrument.
#include "IncisionLevelFixture.h"
#include "StitchStrokes.h"
#include "surgery/ScalpelSlider.h"

namespace {

using Step = CuttingPanelManager::States;

class LevelNineTest : public IncisionLevelTest {
 protected:
  void start() { startOperation(9, "Level4 Appemdix"); }
};

TEST_F(LevelNineTest, APlayerTakesTheAppendixOutByTouchWithTheNextStepAlwaysShown) {
  start();
  EXPECT_TRUE(glowing("Scalpel"));
  EXPECT_TRUE(shown(p("Wound/Line"))) << "the planned cut is on show";
  pick("Scalpel");
  EXPECT_FALSE(message().empty());
  EXPECT_TRUE(shown(p("Surgery/Areas/Scalpel/Hand")));
  EXPECT_EQ(heard("audio/pick_up"), 1);
  take("Scalpel", "Surgery/Areas/Scalpel/Target");
  ASSERT_TRUE(shown(p("Surgery/Areas/ScalpelCut"))) << "the scalpel lies on the line";
  EXPECT_FALSE(shown(p("Instruments/Scalpel")));
  EXPECT_FLOAT_EQ(slide("Surgery/Areas/ScalpelCut", 1), 1);
  EXPECT_GE(heard("audio/scalpel_cut"), 1);
  h().frame();
  EXPECT_EQ(panel().taskState, Step::CuttOpening);
  EXPECT_TRUE(shown(p("Wound/Cut")));
  EXPECT_FALSE(shown(p("Wound/Line")));
  h().seconds(0.6);
  EXPECT_TRUE(glowing("Retractor"));

  pick("Retractor");
  take("Retractor", "Surgery/Areas/Retract/Target");
  EXPECT_TRUE(shown(p("Wound/Retractor1")));
  ASSERT_TRUE(shown(p("Surgery/Areas/Retract/Target1/Hand"))) << "the second retractor's place is shown";
  take("Retractor1", "Surgery/Areas/Retract/Target1");
  ASSERT_TRUE(shown(p("Surgery/Areas/Opening")));
  slide("Surgery/Areas/Opening", 2.5f);
  EXPECT_EQ(h().require(p("Wound/Opening")).getComponent<engine::Image>()->sprite.path,
            "art/patients/abdomen/abdomen_open_02");
  slide("Surgery/Areas/Opening", 4);
  ASSERT_TRUE(h().runUntil([&] { return panel().taskState == Step::Scissors; }, 60));
  EXPECT_TRUE(shown(p("Wound/Organ"))) << "the appendix is out";
  EXPECT_FALSE(shown(p("Surgery/Areas/Opening")));
  h().seconds(0.6);

  pick("Scissors");
  take("Scissors", "Surgery/Areas/Scissors/Target");
  EXPECT_TRUE(shown(p("Surgery/Areas/Scissors/Snip")));
  EXPECT_GE(heard("audio/scissors"), 1);
  ASSERT_TRUE(h().runUntil([&] { return panel().taskState == Step::Stitching; }, 60 * 3));
  EXPECT_FALSE(shown(p("Surgery/Areas/Scissors")));
  h().seconds(0.6);
  EXPECT_TRUE(shown(p("Wound/Closed"))) << "the closing played";

  pick("Needle");
  for (int i = 1; i <= 4; ++i) {
    const std::string spot = "Surgery/Areas/Stitch/S" + std::to_string(i);
    ASSERT_TRUE(shown(p(spot))) << "the next stitch is offered";
    stitchtest::strokeAcross(ui(), h().require(p("Surgery/Areas/Stitch/**/Needle")), h().require(p(spot)));
    h().seconds(0.5);
  }
  EXPECT_EQ(h().require(p("Wound/Closed")).getComponent<engine::Image>()->sprite.path,
            "art/patients/abdomen/abdomen_stitch_4");
  EXPECT_GE(heard("audio/stitch"), 4);
  h().frames(2);
  ASSERT_TRUE(shown(p("Surgery/EndTest")));
  EXPECT_TRUE(message().empty());
  ui().tap(p("Surgery/EndTest"));
  ASSERT_TRUE(shown(p("EndPanel")));
  ui().tap(p("EndPanel/Finish"));
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
}

TEST_F(LevelNineTest, TheScalpelDraggedBackAndForthOnlyCutsForwardsAndAWrongInstrumentDoesNothing) {
  start();
  pick("Scalpel");
  take("Scalpel", "Surgery/Areas/Scalpel/Target");
  auto& scalpel = *h().require(p("Surgery")).getComponent<ScalpelSlider>();
  slide("Surgery/Areas/ScalpelCut", 0.6f);
  const float reached = scalpel.SclaperSlider->value();
  EXPECT_GT(reached, 0.5f);
  slide("Surgery/Areas/ScalpelCut", 0.1f);
  EXPECT_FLOAT_EQ(scalpel.SclaperSlider->value(), reached);
  for (int i = 0; i < 4; ++i) slide("Surgery/Areas/ScalpelCut", i % 2 ? 0.2f : 0.7f);
  EXPECT_EQ(panel().taskState, Step::Cutting);
  slide("Surgery/Areas/ScalpelCut", 1);
  h().seconds(0.7);
  // The second retractor brought first takes the first one's place; the scalpel is gone for good.
  EXPECT_FALSE(shown(p("Surgery/Areas/ScalpelCut")));
  pick("Retractor");
  EXPECT_FALSE(shown(p("Surgery/Areas/Opening")));
  EXPECT_EQ(panel().taskNumber, 1);
}

}  // namespace
