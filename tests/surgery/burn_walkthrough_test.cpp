// The three burn operations as a first-time player meets them: from the level selection's Play,
// through the intro, the ice patches, the sanitizer, the laser (legs and back), the ointment and
// the dressing, to the level complete screen, by pointer input alone, with the current tray
// button lit, the task's message up and every step heard. Then the awkward moments: ice dabs
// while paused, a burst of laser taps, leaving in the middle of a fade and playing again, and the
// main menu after the last operation.
#include "WalkthroughFixture.h"
#include "core/LevelManager.h"
#include "core/UserPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "surgery/CheckInteraction.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/ItemToBePlaced.h"
#include "surgery/TriggerAfterHits.h"

namespace {

// One row of numbers per operation. The tests compute what they expect from it, so a change to a
// level's template has to be matched here.
struct Burn {
  // Opens the level in the selection and also names the parameterised test, so no two rows may
  // share it.
  int level;
  const char* root;
  int sections, hitsEach;              // ice patches and the dabs each takes
  std::vector<std::string> sanitizer;  // spot paths under Surgery/Areas/Sanitizer, in sweep order
  // Zero flakes means the operation has no laser step, and `tools` must then leave "Laser" out.
  int flakes, ointment;
  // In task order: the first is lit at the start and the index of each is its index in `tasks`.
  std::vector<std::string> tools;
};

const Burn kForearm{
    4, "**/Level3(Clone)", 3, 2, {"P1", "P2", "P3", "P4"}, 0, 3, {"Ice", "Sanitizer", "Ointment", "Dressing"}};
const Burn kLeg{7,
                "**/Level3 - Leg Burn(Clone)",
                4,
                3,
                {"P1", "P2", "P3", "P4"},
                4,
                4,
                {"Ice", "Sanitizer", "Laser", "Ointment", "Dressing"}};
// Spot numbers run on across the three areas, so the second area starts at P4, not P1.
const Burn kBack{11,
                 "**/Level3 - Back Burn(Clone)",
                 3,
                 4,
                 {"W1/P1", "W1/P2", "W1/P3", "W2/P4", "W2/P5", "W2/P6", "W3/P7", "W3/P8", "W3/P9"},
                 6,
                 6,
                 {"Ice", "Sanitizer", "Laser", "Ointment", "Dressing"}};

class BurnTest : public WalkthroughTest {
 protected:
  // Each path helper below reads this, so call startOperation before any of them.
  Burn b = kForearm;

  void startOperation(const Burn& burn) {
    b = burn;
    startFromSelection(b.level);
  }
  std::string p(const std::string& rest) const { return std::string(b.root) + "/" + rest; }
  std::string area(const std::string& rest) const { return p("Surgery/Areas/" + rest); }
  // Looked up on each call and not kept, so a test that leaves and plays again gets the new
  // level's manager.
  CutAndWoundManager& seq() { return *h().require(p("Surgery")).getComponent<CutAndWoundManager>(); }
  bool glowing(const std::string& tool) { return shown(p("Surgery/Tray/" + tool + "/Glow")); }
  // The `true` lets the lookup find a patch that is already hidden, as a finished one is.
  TriggerAfterHits& section(int n) {
    return *h().require(area("Ice/S" + std::to_string(n)), true).getComponent<TriggerAfterHits>();
  }
  // The lit tray button is the one to press; pressing it brings the instrument and the message.
  void pick(const std::string& tool) {
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(glowing(tool)) << tool;
    ui().tap(p("Surgery/Tray/" + tool));
    EXPECT_TRUE(shown(p("Instruments/" + tool)));
    EXPECT_FALSE(message().empty()) << tool;
    h().seconds(0.7);
  }
  // Patches are dabbed from S1 upwards because each shows its hand only when its turn comes. The
  // closing wait lets the task end, without which the next tool's button would not be lit for
  // pick().
  void cool() {
    pick("Ice");
    for (int s = 1; s <= b.sections; ++s) {
      EXPECT_TRUE(shown(area("Ice/S" + std::to_string(s) + "/Hand"))) << "the patch to dab is pointed at";
      for (int i = 0; i < b.hitsEach; ++i) ui().tap(area("Ice/S" + std::to_string(s)));
    }
    h().seconds(1.5);
  }
  // One unbroken press, from the instrument over every spot to the release. `hop` is the seconds
  // spent on the way to each spot, turned into frames at 60 a second: 0.4 gives 24.
  void sweep(const std::string& tool, const std::vector<std::string>& spots, float hop) {
    pick(tool);
    ui().press(p("Instruments/" + tool));
    approach(area(tool + "/" + spots.front()));
    for (auto& s : spots) ui().moveTo(area(tool + "/" + s), static_cast<int>(hop * 60));
    ui().release();
    h().seconds(1.5);
  }
  // A dab of its own on each spot.
  void dab(const std::string& tool, const std::vector<std::string>& spots) {
    pick(tool);
    for (auto& s : spots) {
      ui().tap(area(tool + "/" + s));
      h().seconds(0.3);
    }
    h().seconds(1.5);
  }
  // Come in from the left of the first spot, clear of the others, as a hand would: up to the top
  // of the screen, across, and down beside it (a finger passing over a spot wipes it).
  void approach(const std::string& first) {
    // The finger must already be down. With it at (900, 100), the spot at (500, 400) and the timer
    // at height 700, it goes to (900, 700), (380, 700) and (380, 400). It stops 120 short of the
    // spot, so the caller still has to move onto it.
    const engine::Vec2 at = ui().screenPoint(first);
    const engine::Vec2 from = world().input().primaryPointer().position;
    const float top = ui().screenPoint(p("TimerDisplay")).y;
    ui().moveTo(engine::Vec2{from.x, top}, 10);
    ui().moveTo(engine::Vec2{at.x - 120, top}, 10);
    ui().moveTo(engine::Vec2{at.x - 120, at.y}, 10);
  }
  // With `framesApart` at 0 no wait is added between taps, so they can land while a shot is still
  // running.
  void laser(int first, int last, int framesApart) {
    for (int t = first; t <= last; ++t) {
      ui().tap(area("Laser/T" + std::to_string(t)));
      h().frames(framesApart);
    }
  }
  int laserHints() {
    int hands = 0;
    for (int t = 1; t <= b.flakes; ++t) hands += shown(area("Laser/T" + std::to_string(t) + "/Hand")) ? 1 : 0;
    return hands;
  }
  std::vector<std::string> points(int n) {
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i) v.push_back("P" + std::to_string(i));
    return v;
  }
  // Dressing is the last tool of every row. The end button has to be tapped before the panel with
  // Finish appears, and the last frame lets that press take effect before the caller reads the
  // state.
  void finish() {
    pick("Dressing");
    ui().drag(p("Instruments/Dressing"), area("Dressing/Point"));
    h().seconds(1.5);
    EXPECT_TRUE(shown(p("Wound/Dressed")));
    ASSERT_TRUE(shown(p("Surgery/EndTest")));
    EXPECT_TRUE(shown(p("Surgery/EndTest/Hand")));
    ui().tap(p("Surgery/EndTest"));
    ASSERT_TRUE(shown(p("EndPanel")));
    ui().tap(p("EndPanel/Finish"));
    h().frame();
  }
};

class BurnLevels : public BurnTest, public ::testing::WithParamInterface<Burn> {};

// The approach ends beside the first spot, so the trail is checked on the way there. Hidden
// objects are searched too, so a count of zero means the sparkles are gone and not just switched
// off.
TEST_P(BurnLevels, TheSanitizerLeavesASparkleTrailWhereTheFingerMovesIt) {
  startOperation(GetParam());
  cool();
  pick("Sanitizer");
  ui().press(p("Instruments/Sanitizer"));
  approach(area("Sanitizer/" + b.sanitizer.front()));
  EXPECT_GE(h().findAll("**/Sparkle(Clone)", true).size(), 1u);
  ui().release();
  h().seconds(1);
  EXPECT_EQ(h().findAll("**/Sparkle(Clone)", true).size(), 0u) << "each sparkle goes by itself";
}

TEST_P(BurnLevels, APlayerTreatsTheBurnByTouchWithTheNextStepAlwaysShownAndHeard) {
  startOperation(GetParam());
  EXPECT_EQ(seq().taskNumber, 0);
  EXPECT_FALSE(shown(p("Dialogue/Next"))) << "the nurse's lines follow the tasks";
  for (size_t t = 1; t < b.tools.size(); ++t) EXPECT_FALSE(glowing(b.tools[t])) << b.tools[t];

  cool();
  // Forearm 3 x 2 = 6 dabs, leg 4 x 3 = 12, back 3 x 4 = 12.
  EXPECT_EQ(heard("audio/ice"), b.sections * b.hitsEach) << "every dab is heard";
  for (int s = 1; s <= b.sections; ++s) EXPECT_TRUE(section(s).isDone);
  // The number stays on the finished task; `taskEnd` is what tells that it is over. It reads 1
  // only once the sanitizer has been picked up and used.
  EXPECT_EQ(seq().taskNumber, 0);
  EXPECT_TRUE(seq().tasks[0].taskEnd);
  EXPECT_FALSE(shown(area("Ice/S" + std::to_string(b.sections)))) << "a cool patch drops its mark";

  // Sounds are counted from the start, so the sweep is measured as a difference.
  const int swipes = heard("audio/swipe");
  sweep("Sanitizer", b.sanitizer, 0.4f);
  // One burn patch switches at every spot; the back's areas switch after their three spots.
  EXPECT_EQ(h().loggedCount("This Wound Completed"), b.level == 11 ? 3u : b.sanitizer.size());
  if (b.level == 11) {
    EXPECT_TRUE(shown(p("Wound/R3Cleaned"))) << "the last area's switch shows it clean";
  }
  EXPECT_EQ(seq().taskNumber, 1);
  EXPECT_TRUE(seq().tasks[1].taskEnd);
  EXPECT_EQ(heard("audio/swipe") - swipes, static_cast<int>(b.sanitizer.size()));
  EXPECT_FALSE(shown(area("Sanitizer"))) << "the used spots go with the task";

  // The ointment's task index: 2 without a laser step, 3 when the laser takes index 2.
  int next = 2;
  if (b.flakes) {
    pick("Laser");
    // Twenty frames, a third of a second, leave room for each shot to be heard by itself.
    laser(1, b.flakes, 20);
    h().seconds(1.5);
    EXPECT_EQ(heard("audio/laser"), b.flakes);
    EXPECT_EQ(h().loggedCount("Can Play Next"), static_cast<size_t>(b.flakes));
    EXPECT_TRUE(seq().tasks[2].taskEnd);
    for (auto* flake : h().findAll(p("Wound/**/Flake*"), true)) EXPECT_FALSE(flake->activeInHierarchy());
    next = 3;
  }
  dab("Ointment", points(b.ointment));
  EXPECT_TRUE(seq().tasks[static_cast<size_t>(next)].taskEnd);
  EXPECT_TRUE(shown(area("Ointment/P1/Dressing"))) << "the dabs stay on until the dressing";
  EXPECT_FALSE(shown(area("Ointment/Hand"))) << "no hint left over the dabs";

  finish();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_TRUE(h().logged("End Level"));
}

INSTANTIATE_TEST_SUITE_P(Burns, BurnLevels, ::testing::Values(kForearm, kLeg, kBack),
                         [](const auto& burn) { return "Level" + std::to_string(burn.param.level); });

TEST_F(BurnTest, DabsWhilePausedDoNotCountAndAPatchTakesExactlyItsDabs) {
  startOperation(kLeg);
  pick("Ice");
  ui().tap(area("Ice/S1"));
  // `totalHits` counts down with each dab, so this 1 is what remains and not the number of dabs
  // made.
  EXPECT_EQ(section(1).totalHits, 1);
  back();
  ASSERT_EQ(state(), GameState::PAUSED);
  for (int i = 0; i < 4; ++i) ui().tap(area("Ice/S1"));
  EXPECT_EQ(section(1).totalHits, 1) << "the pause menu takes the taps";
  back();
  ASSERT_EQ(state(), GameState::GAMEPLAY);
  ui().tap(area("Ice/S1"));
  EXPECT_FALSE(section(1).isDone) << "the third dab completes it, not the second";
  EXPECT_FALSE(shown(area("Ice/S2")));
  ui().tap(area("Ice/S1"));
  EXPECT_TRUE(section(1).isDone);
  EXPECT_FALSE(shown(area("Ice/S1")));
  EXPECT_TRUE(shown(area("Ice/S2"))) << "the next patch is offered";
  EXPECT_EQ(heard("audio/ice"), 3);
}

// Six taps may give fewer than six shots, yet all six flakes must be gone and the task ended.
TEST_F(BurnTest, ABurstOfLaserTapsClearsEachFlakeOnceAndEndsTheTaskOnce) {
  startOperation(kBack);
  cool();
  sweep("Sanitizer", kBack.sanitizer, 0.4f);
  pick("Laser");
  laser(1, 6, 0);  // faster than a shot lasts
  h().seconds(2);
  EXPECT_GE(heard("audio/laser"), 1);
  EXPECT_LT(heard("audio/laser"), 6) << "taps during a shot fire no other";
  EXPECT_TRUE(h().require(area("Laser"), true).getComponent<CheckInteraction>()->isFinished);
  EXPECT_TRUE(seq().tasks[2].taskEnd);
  for (int f = 1; f <= 6; ++f) EXPECT_FALSE(shown(p("Wound/**/Flake" + std::to_string(f)))) << f;
  EXPECT_TRUE(glowing("Ointment"));
  EXPECT_FALSE(glowing("Laser"));
}

// Flakes tapped out of order leave one hint hand on screen, never two.
TEST_F(BurnTest, LegLaserFlakesTakenOutOfOrderShowOneHintAtATime) {
  // T2 is tapped while T1 is still untouched, which is where two hands could show together. No
  // hand at all also passes.
  startOperation(kLeg);
  cool();
  sweep("Sanitizer", kLeg.sanitizer, 0.4f);
  pick("Laser");
  ui().tap(area("Laser/T2"));
  h().seconds(0.6);
  EXPECT_LE(laserHints(), 1);
}

// The same check on the back, where laserHints() looks over six targets instead of four.
TEST_F(BurnTest, BackLaserFlakesTakenOutOfOrderShowOneHintAtATime) {
  startOperation(kBack);
  cool();
  sweep("Sanitizer", kBack.sanitizer, 0.4f);
  pick("Laser");
  ui().tap(area("Laser/T2"));
  h().seconds(0.6);
  EXPECT_LE(laserHints(), 1);
}

// The counts are static and outlive the level, so one left at 1 would carry over into the next
// burn.
TEST_F(BurnTest, LeavingDuringASanitizerFadeAndPlayingAgainStartsTheBurnAfresh) {
  startOperation(kBack);
  cool();
  pick("Sanitizer");
  ui().press(p("Instruments/Sanitizer"));
  approach(area("Sanitizer/W1/P1"));
  // approach() stopped beside the spot; this move takes it, and the three frames after it keep the
  // test inside the fade.
  ui().moveTo(area("Sanitizer/W1/P1"), 20);
  h().frames(3);
  ASSERT_GE(ItemToBePlaced::LocalCount, 1) << "a spot of the first area taken and fading";
  back();
  ui().tap("**/PauseMenu(Clone)/Panel/Exit");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::MAINMENU; }, 600));
  // The finger stays down through the pause, the exit and the change to the menu, and is lifted
  // only now, so that the second operation starts with a clean press.
  ui().release();

  startOperation(kBack);
  EXPECT_EQ(ItemToBePlaced::count, 0);
  EXPECT_EQ(ItemToBePlaced::LocalCount, 0) << "a fresh burn counts its first area from its first spot";
  cool();
  sweep("Sanitizer", kBack.sanitizer, 0.4f);
  EXPECT_TRUE(seq().tasks[1].taskEnd) << "each area still takes all three of its spots";
}

TEST_F(BurnTest, AfterTheLastOperationHomeLeadsToAMainMenuThatSaysAllAreDone) {
  toMainMenu();
  EXPECT_FALSE(shown("**/MainMenu(Clone)/AllDone"));
  startOperation(kBack);
  // Completes the level directly, since the treatment itself is played in the tests above.
  // Starting the operation has already opened level 11.
  LevelManager::Instance().levelCompleted();
  ASSERT_TRUE(h().runUntil([&] { return shown("**/LevelComplete(Clone)/Panel/HomeOnly"); }, 600));
  h().seconds(1);
  ui().tap("**/LevelComplete(Clone)/Panel/HomeOnly");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::MAINMENU && shown("**/MainMenu(Clone)/AllDone"); }, 600));
  // Finishing the last operation must not move the current level on to a twelfth.
  EXPECT_EQ(UserPrefs::currentLevel, 11);
}

}  // namespace
