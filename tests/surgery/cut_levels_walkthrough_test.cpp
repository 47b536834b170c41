// The three cut-and-wound operations as a first-time player meets them, each unlocked in the
// progress and started from the level selection's Play: "Glass in the Arm" (sanitizer, forceps
// and four shards, ointment, bandage), "Forearm Gash" (cotton, the numbing shot, four stitches,
// bandage) and "Glass in the Leg" (forceps first, cotton, a needle that comes by itself, bandage).
// The next action is always on screen and every step is heard. Then the awkward moments: a
// second finger on another shard, the needle let go between two points, pause mid-stitch, and a
// level restarted mid-stitch and played again from zero.
#include "WalkthroughFixture.h"
#include "StitchStrokes.h"
#include "engine/ui/UiSystem.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/GlassPieceParents.h"
#include "surgery/GlassToBePlaced.h"
#include "surgery/StitchingWound.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

class CutLevelTest : public WalkthroughTest {
 protected:
  // Level `n` (1-based) is the newest unlocked one, so the selection offers it.
  void startOperation(int n, const std::string& root) {
    root_ = "**/" + root + "(Clone)";
    startFromSelection(n);
  }
  std::string p(const std::string& rest) const { return root_ + "/" + rest; }
  CutAndWoundManager& seq() { return *h().require(p("Surgery")).getComponent<CutAndWoundManager>(); }
  bool glowing(const std::string& tool) { return shown(p("Surgery/Tray/" + tool + "/Glow")); }
  // The tray button lit, pressed; the tray slides away and the task's hint is up.
  void pick(const std::string& tool) {
    ASSERT_TRUE(h().runUntil([&] { return glowing(tool); }, 60 * 3)) << tool;
    ui().tap(p("Surgery/Tray/" + tool));
    EXPECT_FALSE(message().empty()) << tool;
    h().seconds(0.7);
  }
  void sweep(const std::string& tool, const std::vector<std::string>& path) {
    pick(tool);
    ui().press(p("Instruments/" + tool));
    for (auto& to : path) ui().moveTo(p(to), 20);  // unhurried: sanitizer spots take 0.2 s each
    ui().release();
    h().seconds(1.5);
  }
  // Touch the shard and carry it (in the forceps' tips, under the finger) to the dish.
  void pullShard(const std::string& area, int i) {
    ui().press(p("Surgery/Areas/" + area + "/G" + std::to_string(i)));
    ui().moveTo(p("Surgery/Areas/" + area + "/Dish"), 12);
    ui().release();
  }
  void stitch(int i) {
    stitchtest::strokeAcross(ui(), h().require(p("Surgery/Areas/Needle/**/Needle")),
                             h().require(p("Surgery/Areas/Needle/S" + std::to_string(i))));
    h().seconds(0.4);
  }
  void finish() {
    h().seconds(1.5);
    ASSERT_TRUE(shown(p("EndPanel")));
    EXPECT_TRUE(shown(p("EndPanel/Finish/Hand")));
    ui().tap(p("EndPanel/Finish"));
    h().frame();
    EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  }

  std::string root_;
};

TEST_F(CutLevelTest, GlassInTheArmSanitizerForcepsOintmentBandage) {
  startOperation(2, "Level2");
  EXPECT_TRUE(shown(p("Surgery/Tray/Sanitizer/Glow/Hand")));
  sweep("Sanitizer", {"Surgery/Areas/Sanitizer/P1", "Surgery/Areas/Sanitizer/P2", "Surgery/Areas/Sanitizer/P3",
                      "Surgery/Areas/Sanitizer/P4"});
  EXPECT_FALSE(shown(p("Surgery/Areas/Sanitizer"))) << "the sanitized area is put away";
  EXPECT_GE(heard("audio/swipe"), 4);

  // The shards the case speaks of are there from the start; the forceps' task takes over the very
  // same shards, in the same places.
  EXPECT_TRUE(shown(p("Wound/Shards/G1")));
  EXPECT_FALSE(shown(p("Surgery/Areas/Forceps/G1")));
  const engine::Rect still = engine::ui::screenRect(h().require(p("Wound/Shards/G3")));
  pick("Forceps");
  EXPECT_FALSE(shown(p("Wound/Shards")));
  const engine::Rect live = engine::ui::screenRect(h().require(p("Surgery/Areas/Forceps/G3")));
  EXPECT_NEAR(still.x, live.x, 0.5f);
  EXPECT_NEAR(still.y, live.y, 0.5f);
  EXPECT_TRUE(shown(p("Instruments/ForcepsKit/Forceps")));
  EXPECT_TRUE(shown(p("Instruments/ForcepsKit/Hand")));
  const int pickups = heard("audio/pick_up");
  pullShard("Forceps", 1);
  EXPECT_FALSE(shown(p("Instruments/ForcepsKit/Hand"))) << "no hint left on the emptied spot";
  for (int i = 2; i <= 4; ++i) pullShard("Forceps", i);
  EXPECT_EQ(heard("audio/pick_up"), pickups + 4) << "each shard taken is heard";
  h().seconds(1.5);
  EXPECT_EQ(h().loggedCount("Glass to be call"), 1u);
  EXPECT_FALSE(shown(p("Instruments/ForcepsKit/Forceps")));

  pick("Ointment");  // a dab on each cut
  ui().tap(p("Surgery/Areas/Ointment/P1"));
  ui().tap(p("Surgery/Areas/Ointment/P2"));
  h().seconds(1.5);
  EXPECT_TRUE(shown(p("Wound/Clean")));
  EXPECT_TRUE(shown(p("Surgery/Areas/Ointment/P2/Dab")));
  ASSERT_TRUE(h().runUntil([&] { return shown(p("Surgery/Tray/Bandage/Glow")); }, 60 * 5));
  EXPECT_FALSE(shown(p("Surgery/Areas/Ointment/Hand"))) << "the ointment's hint goes with its task";
  sweep("Bandage", {"Surgery/Areas/Bandage/Point"});
  EXPECT_TRUE(shown(p("Wound/Bandage")));
  EXPECT_FALSE(shown(p("Surgery/Areas/Ointment"))) << "the dabs lie under the bandage, not over it";
  EXPECT_FALSE(shown(p("Surgery/Areas/Ointment/Hand"))) << "no hint left over";
  finish();
}

// Between two tasks a player who taps the tray beside its slots is told what to do, and the hint
// stays up until the next instrument is taken.
TEST_F(CutLevelTest, TheTraysHintStaysUpBetweenTasks) {
  startOperation(2, "Level2");
  sweep("Sanitizer", {"Surgery/Areas/Sanitizer/P1", "Surgery/Areas/Sanitizer/P2", "Surgery/Areas/Sanitizer/P3",
                      "Surgery/Areas/Sanitizer/P4"});
  ASSERT_TRUE(glowing("Forceps"));
  ASSERT_EQ(message(), "");
  const engine::Rect tray = engine::ui::screenRect(h().require(p("Surgery/Tray")));
  ui().tap(Vec2{tray.center().x, tray.yMax() - 20});  // below the last slot
  const std::string hint = "Tap the glowing instrument to pick it up.";
  EXPECT_EQ(message(), hint);
  h().seconds(2);
  EXPECT_EQ(message(), hint);
  pick("Forceps");
  EXPECT_NE(message(), hint) << "the forceps' own instruction takes over";
}

TEST_F(CutLevelTest, ForearmGashCottonInjectionStitchesBandage) {
  startOperation(3, "Level1 Forearm Surgery");
  sweep("Cotton", {"Surgery/Areas/Cotton/P1", "Surgery/Areas/Cotton/P5"});
  EXPECT_FALSE(shown(p("Surgery/Areas/Cotton")));
  sweep("Syringe", {"Surgery/Areas/Syringe/Point"});
  EXPECT_GE(heard("audio/swipe"), 6) << "five wipes and the shot";
  ASSERT_TRUE(h().runUntil([&] { return shown(p("Surgery/Tray/Needle/Glow")); }, 60 * 5));
  EXPECT_EQ(h().require(p("Wound/Injection")).getComponent<engine::Image>()->sprite.path,
            "art/fx/injection_out.frames#3")
      << "the used syringe has faded from the arm before the next step";
  pick("Needle");
  EXPECT_FALSE(shown(p("Wound/Injection")));
  EXPECT_TRUE(shown(p("Surgery/Areas/Needle/Hand")));
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(shown(p("Surgery/Areas/Needle/S" + std::to_string(i)))) << "offered in turn";
    stitch(i);
    EXPECT_EQ(StitchingWound::countStitch, i);
  }
  EXPECT_EQ(heard("audio/stitch"), 4);
  EXPECT_EQ(h().require(p("Wound/Cut")).getComponent<engine::Image>()->sprite.path,
            "art/patients/forearm/forearm_cut_stitch_4");
  h().seconds(1.5);
  sweep("Bandage", {"Surgery/Areas/Bandage/Point"});
  EXPECT_FALSE(shown(p("Surgery/Areas/Needle"))) << "no stitch point drawn over the fresh bandage";
  finish();
}

TEST_F(CutLevelTest, GlassInTheLegTheNeedleComesByItselfAfterTheCotton) {
  startOperation(6, "Level2 - Leg glass Surgery");
  pick("Forceps");
  for (int i = 1; i <= 4; ++i) pullShard("Forceps", i);
  h().seconds(1.5);
  sweep("Cotton", {"Surgery/Areas/Cotton/P1", "Surgery/Areas/Cotton/P2", "Surgery/Areas/Cotton/P3"});
  EXPECT_EQ(seq().taskNumber, 2) << "selected without a press";
  EXPECT_TRUE(shown(p("Surgery/Areas/Needle/Needle")));
  EXPECT_FALSE(message().empty());
  EXPECT_FLOAT_EQ(h().require(p("Surgery/Tray")).transform().anchoredPosition.x, CutAndWoundManager::kTrayAside);
  for (int i = 1; i <= 4; ++i) stitch(i);
  h().seconds(1.5);
  sweep("Bandage", {"Surgery/Areas/Bandage/Point"});
  EXPECT_FALSE(shown(p("Surgery/Areas/Needle"))) << "no stitch point drawn over the fresh bandage";
  EXPECT_LT(h().require(p("Instruments")).siblingIndex(), h().require(p("Dialogue")).siblingIndex())
      << "a forceps let go over the nurse stays under her panel";
  finish();
}

TEST_F(CutLevelTest, ASecondFingerOnAnotherShardTakesNothingAndAMissGoesHome) {
  startOperation(2, "Level2");
  seq().tasks[0].taskEnd = true;  // straight to the forceps
  h().frames(2);
  pick("Forceps");
  SceneObject& g2 = h().require(p("Surgery/Areas/Forceps/G2"));
  const engine::Vec3 home = g2.worldPosition();
  ui().press(p("Surgery/Areas/Forceps/G1"));
  ui().moveTo(Vec2{640, 500}, 6);
  engine::testing::UiDriver second(h(), 1);
  second.drag(p("Surgery/Areas/Forceps/G2"), Vec2{200, 200});
  EXPECT_FALSE(g2.getComponent<GlassToBePlaced>()->isEntered);
  EXPECT_EQ(g2.worldPosition(), home);
  ui().release(Vec2{640, 500});
  h().frames(2);
  EXPECT_FALSE(GlassPieceParents::IsGlassInScissor) << "the shard let go outside the dish went home";
  EXPECT_EQ(GlassToBePlaced::GlassesPaced, 0);
  pullShard("Forceps", 2);
  EXPECT_EQ(GlassToBePlaced::GlassesPaced, 1);
}

TEST_F(CutLevelTest, NeedleLetGoBetweenPointsPauseMidStitchAndARestartStartsTheWoundAgain) {
  startOperation(3, "Level1 Forearm Surgery");
  for (int t = 0; t < 2; ++t) seq().tasks[static_cast<size_t>(t)].taskEnd = true;
  seq().taskNumber = 1;
  h().frames(2);
  pick("Needle");
  SceneObject& needle = h().require(p("Surgery/Areas/Needle/Needle"));
  const Vec2 rest = ui().screenPoint(needle);
  const Vec2 s1 = ui().screenPoint(h().require(p("Surgery/Areas/Needle/S1")));
  ui().drag(p("Surgery/Areas/Needle/Needle"), Vec2{s1.x + 25, s1.y - 45});  // beside the points, short of the cut
  EXPECT_EQ(ui().screenPoint(needle), rest);
  EXPECT_EQ(StitchingWound::countStitch, 0);

  stitch(1);
  stitchtest::strokeAcross(ui(), h().require(p("Surgery/Areas/Needle/**/Needle")),
                           h().require(p("Surgery/Areas/Needle/S2")));
  ui().tap(p("TimerDisplay/Pause"));
  ASSERT_EQ(state(), GameState::PAUSED);
  auto* image = h().require(p("Surgery/Areas/Needle/S2")).getComponent<engine::Image>();
  const std::string frozen = image->sprite.path;
  h().seconds(1);
  EXPECT_EQ(image->sprite.path, frozen) << "the stitch waits while paused";
  EXPECT_EQ(StitchingWound::countStitch, 2);

  ui().tap("**/Panel/Restart");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && shown("**/Intro/Case/Start"); }, 60 * 10));
  EXPECT_EQ(StitchingWound::countStitch, 0);
  EXPECT_EQ(GlassToBePlaced::GlassesPaced, 0);
  passIntro();
  sweep("Cotton", {"Surgery/Areas/Cotton/P1", "Surgery/Areas/Cotton/P5"});
  sweep("Syringe", {"Surgery/Areas/Syringe/Point"});
  pick("Needle");
  for (int i = 1; i <= 4; ++i) stitch(i);
  EXPECT_EQ(StitchingWound::countStitch, 4);
  h().seconds(1.5);
  sweep("Bandage", {"Surgery/Areas/Bandage/Point"});
  finish();
}

}  // namespace
