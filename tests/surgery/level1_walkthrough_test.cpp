// Level 1, "Deep Leg Cut", as a first-time player meets it: from the level selection's Play,
// through the intro, the four tasks (tap the tray button, then take the instrument to the wound)
// and the dressing check, to the level complete screen, by pointer input alone. Along the way the
// next action is always on screen and every step is heard. Then the awkward moments: the back key
// while an instrument is held, a drag let go outside the window, a tap on a later tray button.
#include "WalkthroughFixture.h"
#include "engine/ui/Button.h"
#include "hud/MessageBox.h"
#include "surgery/ItemToBePlaced.h"
#include "surgery/SceneManager1.h"

namespace {

constexpr const char* kLevel = "**/Level1(Clone)";

class LevelOneTest : public WalkthroughTest {
 protected:
  void startOperation() { startFromSelection(); }
  static std::string p(const std::string& rest) { return std::string(kLevel) + "/" + rest; }
  SceneManager1& seq() { return *h().require(p("Surgery")).getComponent<SceneManager1>(); }
  bool glowing(const std::string& tool) { return shown(p("Surgery/Tray/" + tool + "/Glow")); }
  // Tap the tool in the tray, wait for the tray to slide away, then take it along `path`.
  void apply(const std::string& tool, const std::vector<std::string>& path) {
    ui().tap(p("Surgery/Tray/" + tool));
    h().seconds(0.7);
    ui().press(p("Instruments/" + tool));  // the finger picks it up where it appeared
    for (auto& to : path) ui().moveTo(p(to), 8);
    ui().release();
    h().seconds(1.5);
  }
};

TEST_F(LevelOneTest, APlayerFinishesTheOperationByTouchWithTheNextStepAlwaysShown) {
  startOperation();
  EXPECT_EQ(seq().taskNumber, 0);
  EXPECT_TRUE(glowing("Tourniquet"));
  EXPECT_TRUE(shown(p("Surgery/Tray/Tourniquet/Glow/Hand")));
  EXPECT_FALSE(shown(p("Dialogue/Next"))) << "the nurse's lines follow the tasks";

  ui().tap(p("Surgery/Tray/Tourniquet"));
  EXPECT_TRUE(shown(p("Instruments/Tourniquet")));
  EXPECT_FALSE(message().empty());
  EXPECT_TRUE(shown(p("Surgery/Areas/Tourniquet/Hand")));
  EXPECT_EQ(heard("audio/pick_up"), 1);
  // The instrument rides the finger, above the HUD.
  h().seconds(0.7);
  ui().press(p("Patient"));
  ui().moveTo(engine::Vec2{700, 300}, 4);
  const int held = h().require(p("Instruments")).siblingIndex();
  for (const char* hud : {"TimerDisplay", "Dialogue", "MessageBox", "EndPanel", "Surgery"})
    EXPECT_GT(held, h().require(p(hud), true).siblingIndex()) << hud;
  ui().moveTo(p("Surgery/Areas/Tourniquet/Point"), 8);
  ui().release();
  EXPECT_TRUE(shown(p("Wound/Tourniquet"))) << "the tightening plays";
  EXPECT_EQ(heard("audio/swipe"), 1);
  h().seconds(1.5);
  EXPECT_EQ(seq().taskNumber, 1);
  EXPECT_TRUE(glowing("Cotton"));
  EXPECT_FALSE(glowing("Tourniquet"));
  EXPECT_TRUE(message().empty());
  h().seconds(0.5);
  EXPECT_FLOAT_EQ(h().require(p("Surgery/Tray")).transform().anchoredPosition.x, 0) << "the tray is back";
  EXPECT_GE(heard("audio/popup"), 1) << "the task's end is heard";

  apply("Cotton", {"Surgery/Areas/Cotton/Row/P1", "Surgery/Areas/Cotton/Row/P5"});
  EXPECT_EQ(seq().taskNumber, 2);
  EXPECT_EQ(ItemToBePlaced::count1, ItemToBePlaced::kCottonDone);
  EXPECT_EQ(heard("audio/swipe"), 6) << "one wipe sound a spot";
  EXPECT_FALSE(shown(p("Surgery/Areas/Cotton/Row/Hand")));

  apply("Needle", {"Surgery/Areas/Needle/Point"});
  EXPECT_EQ(seq().taskNumber, 3);
  EXPECT_FALSE(shown(p("Wound/Cut"))) << "stitched shut";
  EXPECT_FALSE(shown(p("Surgery/Areas/Cotton"))) << "the used pads came off";
  EXPECT_GE(heard("audio/stitch"), 1);

  apply("Bandage", {"Surgery/Areas/Bandage/Point"});
  EXPECT_TRUE(shown(p("Wound/Bandage")));
  ASSERT_TRUE(shown(p("Surgery/EndTest")));
  EXPECT_TRUE(shown(p("Surgery/EndTest/Hand")));
  EXPECT_FALSE(glowing("Bandage")) << "the level's data switches the bandage's task off";
  EXPECT_FALSE(h().require(p("Surgery/Tray/Bandage")).getComponent<engine::Button>()->interactable);
  EXPECT_TRUE(message().empty());

  ui().tap(p("Surgery/EndTest"));
  ASSERT_TRUE(shown(p("EndPanel")));
  EXPECT_FALSE(shown(p("Surgery")));
  ui().tap(p("EndPanel/Finish"));
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_TRUE(h().logged("End Level"));
}

TEST_F(LevelOneTest, BackKeyWhileHoldingALaterTrayButtonAndAReleaseOutsideTheWindowLeaveThePlayWhole) {
  startOperation();
  // A later tool's button does nothing yet.
  ui().tap(p("Surgery/Tray/Needle"));
  EXPECT_FALSE(shown(p("Instruments/Needle")));

  ui().tap(p("Surgery/Tray/Tourniquet"));
  h().seconds(0.7);
  ui().press(p("Patient"));
  ui().moveTo(engine::Vec2{600, 300}, 4);
  back();
  EXPECT_EQ(state(), GameState::PAUSED);
  h().seconds(1);
  back();
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  EXPECT_TRUE(shown(p("Instruments/Tourniquet"))) << "still in the hand after resume";
  EXPECT_TRUE(shown(p("Surgery/Areas/Tourniquet")));
  EXPECT_EQ(seq().taskNumber, 0);
  // Let go far outside the window, then come back in and finish the task.
  ui().moveTo(engine::Vec2{-400, -300}, 4);
  ui().release();
  h().frames(2);
  EXPECT_TRUE(shown(p("Instruments/Tourniquet")));
  ui().press(p("Patient"));
  ui().moveTo(p("Surgery/Areas/Tourniquet/Point"), 8);
  ui().release();
  h().seconds(1.5);
  EXPECT_EQ(seq().taskNumber, 1);
  EXPECT_TRUE(glowing("Cotton"));
}

}  // namespace
