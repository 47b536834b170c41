// Level 10, the kidney stones, as a first-time player meets it: a two-task incision panel (cut,
// then retractors and the opening) that goes straight on to the stones, the three stones lifted
// into the dish with the forceps in a cut-and-wound phase, then the needle along the cut and the
// check, by touch alone.
#include "IncisionLevelFixture.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/GlassToBePlaced.h"

namespace {

class LevelTenTest : public IncisionLevelTest {
 protected:
  // Forceps from where they rest, over the stone, into the dish.
  void lift(const std::string& stone) {
    ui().press(p("Instruments/Forceps"));
    ui().moveTo(p("Stones/Area/" + stone), 12);
    ui().moveTo(p("Stones/Area/Dish"), 12);
    ui().release();
    h().seconds(0.3);
  }
};

TEST_F(LevelTenTest, APlayerLiftsTheStonesOutByTouchWithTheNextStepAlwaysShown) {
  startOperation(10, "LevelKidney");
  cutAndOpen();
  ASSERT_TRUE(h().runUntil([&] { return shown(p("Stones")); }, 60)) << "the open kidney leads on to the stones";
  EXPECT_FALSE(shown(p("Surgery")));
  auto& cut = *h().require(p("Surgery"), true).getComponent<CuttingPanelManager>();
  EXPECT_EQ(cut.taskState, CuttingPanelManager::States::CuttOpening) << "two tasks: no scissors step";
  EXPECT_TRUE(shown(p("Stones/Tray/Forceps/Glow")));
  EXPECT_TRUE(shown(p("Wound/Kidney/Stones/Stone1"))) << "the stones the nurse speaks of show before the forceps";
  EXPECT_TRUE(shown(p("Wound/Retractor1")) && shown(p("Wound/Retractor2"))) << "the retractors hold the cut open";
  EXPECT_LT(h().require(p("Instruments")).siblingIndex(), h().require(p("MessageBox")).siblingIndex())
      << "an instrument in the hand passes under the message box, not over it";

  ui().tap(p("Stones/Tray/Forceps"));
  h().seconds(0.7);
  EXPECT_FALSE(shown(p("Wound/Kidney/Stones"))) << "the forceps' task takes over the same stones";
  EXPECT_FALSE(message().empty());
  lift("Stone3");
  EXPECT_EQ(GlassToBePlaced::GlassesPaced, 1);
  EXPECT_GE(heard("audio/pick_up"), 2) << "the stone is heard leaving";
  lift("Stone2");
  lift("Stone1");
  ASSERT_TRUE(h().runUntil([&] { return shown(p("Closing")); }, 60 * 3));
  EXPECT_FALSE(shown(p("Stones")));
  EXPECT_FALSE(message().empty()) << "the stitching is asked for";
  EXPECT_FALSE(shown(p("Wound/Retractor1")) || shown(p("Wound/Retractor2"))) << "out before the stitching";

  slide("Closing/Area/Line", 1);
  EXPECT_TRUE(shown(p("Wound/Stitches")));
  ASSERT_TRUE(shown(p("Closing/EndTest")));
  ui().tap(p("Closing/EndTest"));
  ASSERT_TRUE(shown(p("EndPanel")));
  ui().tap(p("EndPanel/Finish"));
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
}

}  // namespace
