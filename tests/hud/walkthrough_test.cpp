// An operation's start and clock as a player meets them, from the level selection on: the intro
// types over the loading screen, Start shows the timer display, the display's pause button and
// the back key stop everything, time-up fails the level once, and the awkward moments (a
// completion in the time-up frame, pausing while loading, the back key while the intro types);
// the display's answer to slips and to the last seconds, and a wrong tray slot.
#include "../menus/MenuFixture.h"
#include "core/LevelManager.h"
#include "core/LevelTable.h"
#include "core/Slips.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "core/UserPrefs.h"
#include "hud/DescriptionScreen.h"
#include "hud/DialogueSystem.h"
#include "hud/HUDManager.h"
#include "hud/MessageBox.h"
#include "hud/Timer.h"

namespace {

// The level is an instance of a template, so its root is named "(Clone)", and every path below it
// hangs off that root. The timer display sits inside the level here, not on a canvas of its own.
constexpr const char* kLevel = "Level1(Clone)";
constexpr const char* kStart = "Level1(Clone)/Intro/Case/Start";
constexpr const char* kDisplay = "Level1(Clone)/TimerDisplay";

// Reaches level 1 through the real menus and reads its display back by path. Each helper looks its
// object up anew, so nothing is held across a scene load. The lookups that pass true are for parts
// that may still be hidden, such as the display before Start is tapped.
class OperationTest : public MenuTest {
 protected:
  // From the level selection into level 1; returns once the scene has loaded (still LOADING).
  void loadLevelOne() {
    toLevelSelection();
    ui().tap("**/Case/Play");
    // An ASSERT in a helper returns from the helper alone, so after a failed load the calling test
    // still runs on and reports further failures of its own.
    ASSERT_TRUE(h().runUntil([&] { return scene() == "GamePlayScene" && shown(kLevel); }, 60 * 10));
  }
  // Returns in GAMEPLAY with the intro still up and typing and the clock not started. A test that
  // needs a running clock taps kStart itself.
  void playLevelOne() {
    loadLevelOne();
    ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY; }, 60 * 10));
    h().seconds(0.6);  // the loading screen goes
  }
  Timer& timer() { return *h().require(kDisplay, true).getComponent<Timer>(); }
  std::string text(const std::string& path) { return h().require(path, true).getComponent<engine::Text>()->text; }
  std::string clock() { return text(std::string(kDisplay) + "/Clock"); }
  std::string rate() { return text(std::string(kDisplay) + "/Rate"); }
  // Gives the path of the heartbeat picture now showing, so two equal results mean the beat stands
  // on the same frame.
  std::string beat() {
    return h().require(std::string(kDisplay) + "/Screen/Beat").getComponent<engine::Image>()->sprite.path;
  }
  std::string typed() { return text(std::string(kLevel) + "/Intro/Case/Text"); }
};

TEST_F(OperationTest, AWrongTraySlotShakesNamesTheGlowingInstrumentAndCountsASlip) {
  playLevelOne();
  h().seconds(8);
  ui().tap(kStart);
  h().seconds(1.2);  // the first refresh of the readout
  const std::string cotton = std::string(kLevel) + "/Surgery/Tray/Cotton";
  const float rest = h().require(cotton).transform().anchoredPosition.x;
  // With about 104 of 105 s left, more than half, the readout is a random number from 70 to 89.
  // The two later bounds build on that range: a calm 75 must jump to at least 95, and once the
  // bump is over must be back under 90.
  const int calm = std::stoi(rate());

  ui().tap(cotton);  // the tourniquet's slot glows
  EXPECT_EQ(Slips::count(), 1);
  EXPECT_EQ(MessageBox::get()->text->text, "Not that one. Take the tourniquet: its slot is glowing.");
  // Few enough frames that the shake is still under way when the position is compared with the one
  // stored before the tap.
  h().frames(4);
  EXPECT_NE(h().require(cotton).transform().anchoredPosition.x, rest) << "the slot shakes";
  EXPECT_GE(std::stoi(rate()), calm + 20) << "the readout bumps up";
  h().seconds(4);
  EXPECT_EQ(h().require(cotton).transform().anchoredPosition.x, rest) << "and settles where it was";
  EXPECT_LT(std::stoi(rate()), 90) << "the bump passes; the bands are the timer's again";

  // The right slot is tapped after the wrong one, so the count staying at 1 shows that only the
  // wrong one added to it.
  ui().tap(std::string(kLevel) + "/Surgery/Tray/Tourniquet");
  h().frame();
  EXPECT_EQ(Slips::count(), 1) << "the glowing slot is no slip";
}

TEST_F(OperationTest, TheLastSecondsTurnTheClockRedTickAndRaiseTheReadout) {
  playLevelOne();
  h().seconds(8);
  ui().tap(kStart);
  h().seconds(1.2);
  // The reference follows the live text while `calm` is a copy of its colour, so later comparisons
  // see each change against the original.
  engine::Text& clockText = *h().require(std::string(kDisplay) + "/Clock").getComponent<engine::Text>();
  const engine::Color calm = clockText.color;
  // Half a second brings 31 down to 30.5, still outside the last 30 s. One more second brings it
  // to 29.5, inside.
  timer().timeLeft = 31;
  h().seconds(0.5);
  EXPECT_EQ(clockText.color, calm) << "not yet";
  h().seconds(1);
  EXPECT_NE(clockText.color, calm) << "red in the last 30 s";
  // Three seconds on, about 7.5 s are left, where the band alone would give 0 to 4. A reading of
  // 16 or more can therefore only come from the raise.
  timer().timeLeft = 10.5f;
  h().seconds(3);
  EXPECT_GE(std::stoi(rate()), 16) << "the readout climbs over the bands' 0 to 4";
  // Any value well above 30 would do. The colour must return by itself, so red depends on the time
  // left now and does not stick once shown.
  timer().timeLeft = 200;  // bought time
  h().seconds(1.2);
  EXPECT_EQ(clockText.color, calm);
}

TEST_F(OperationTest, TheEndPanelShowsThePatientRelieved) {
  playLevelOne();
  engine::SceneObject& panel = h().require(std::string(kLevel) + "/EndPanel", true);
  // The panel is switched on by hand, so the portrait is checked without playing the operation to
  // its end. The frame after it gives the panel's components a chance to run before the picture is
  // read.
  panel.setActive(true);
  h().frame();
  auto* face = h().require(std::string(kLevel) + "/EndPanel/Patient").getComponent<engine::Image>();
  EXPECT_EQ(face->sprite.path, "art/portraits/patient_marco_relieved");
  EXPECT_TRUE(face->enabled());
}

TEST_F(OperationTest, IntroTypesTheCaseThenStartRunsTheClockFromTheLevelsTime) {
  playLevelOne();
  EXPECT_TRUE(shown(std::string(kLevel) + "/Intro"));
  EXPECT_FALSE(shown(kDisplay)) << "the clock does not run during the intro";
  EXPECT_EQ(HUDManager::get(), h().require(kLevel).getComponent<HUDManager>());
  h().seconds(8);
  // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the case text free to change.
  EXPECT_EQ(typed().rfind("Marco, 34,", 0), 0u);
  EXPECT_FLOAT_EQ(timer().timeLeft, 105) << "untouched while hidden";

  ui().tap(kStart);
  EXPECT_FALSE(shown(std::string(kLevel) + "/Intro"));
  ASSERT_TRUE(shown(kDisplay));
  EXPECT_EQ(clock(), " 01:45");
  // 105 s less 1.6 s leaves about 103.4, which is 1 minute and 43.4 seconds and rounds to 43.
  h().seconds(1.6);
  EXPECT_EQ(clock(), " 01:43");
  h().seconds(1);
  EXPECT_GE(std::stoi(rate()), 70) << "more than half the time left";
  EXPECT_EQ(state(), GameState::GAMEPLAY);
}

// Left-handed: the tray on the left edge slides out to the left when an instrument is taken, and
// no other panel of the level sits under it.
TEST_F(OperationTest, ALeftHandedTraySitsOnTheLeftAndSlidesOutToTheLeft) {
  // Set before the level is loaded, so the level comes up with the left-handed layout already
  // chosen.
  UserPrefs::isLeftHanded = true;
  playLevelOne();
  ui().tap(kStart);
  h().seconds(0.5);
  const std::string tray = std::string(kLevel) + "/Surgery/Tray";
  const engine::Rect at = engine::ui::screenRect(h().require(tray));
  EXPECT_NEAR(at.x, 0, 1);
  for (const char* panel : {"TimerDisplay", "TimerDisplay/Pause", "Dialogue"}) {
    SCOPED_TRACE(panel);
    const engine::Rect r = engine::ui::screenRect(h().require(std::string(kLevel) + "/" + panel, true));
    // A panel whose left edge is at or beyond the tray's right edge cannot overlap it, whatever
    // their heights.
    EXPECT_GE(r.x, at.xMax());
  }
  ui().tap(tray + "/Tourniquet");
  h().seconds(1);
  // The rect is measured again because `at` is a copy taken before the slide. A right edge at or
  // below 0 means no part of the tray is left on screen.
  EXPECT_LE(engine::ui::screenRect(h().require(tray, true)).xMax(), 0) << "slid out past the left edge";
}

TEST_F(OperationTest, DisplaysPauseButtonAndTheBackKeyStopTheClockHeartbeatAndReadout) {
  playLevelOne();
  ui().tap(kStart);
  // Two seconds take the readout past its first refresh, so a random number is being held still
  // and not just the configured text.
  h().seconds(2);
  ui().tap(std::string(kDisplay) + "/Pause");
  EXPECT_EQ(state(), GameState::PAUSED);
  EXPECT_EQ(world().timeScale(), 0);
  const std::string c = clock(), r = rate(), b = beat();
  const float left = timer().timeLeft;
  h().seconds(3);
  EXPECT_EQ(clock(), c);
  EXPECT_EQ(rate(), r);
  EXPECT_EQ(beat(), b);
  EXPECT_EQ(timer().timeLeft, left);
  back();  // resumes
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  EXPECT_EQ(world().timeScale(), 1);
  h().seconds(1);
  // The 0.1 s of slack covers how whole frames fall within the second.
  EXPECT_LT(timer().timeLeft, left - 0.9f);
  back();  // and pauses again
  EXPECT_EQ(state(), GameState::PAUSED);
}

TEST_F(OperationTest, TimeUpFailsOnceAndACompletionInTheSameFrameChangesNothing) {
  playLevelOne();
  ui().tap(kStart);
  timer().timeLeft = 0.5f;
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::CRASHED; }, 60));
  EXPECT_EQ(clock(), " 00:00");
  EXPECT_TRUE(timer().stop);
  // The operation's last task reports success before the next frame: the failure stands.
  LevelManager::Instance().levelCompleted();
  // Both outcomes are reported again after the failure, and neither may move the state or be
  // recorded as another change.
  LevelManager::Instance().levelFailed();
  EXPECT_EQ(state(), GameState::CRASHED);
  EXPECT_EQ(gm().previousGameState, GameState::GAMEPLAY) << "one change only";
  h().seconds(2);
  EXPECT_EQ(state(), GameState::CRASHED);
  // The last counted frame may carry the time slightly below zero. The bound allows for that but
  // not for a clock that ran on through the 2 s.
  EXPECT_GE(timer().timeLeft, -0.05f) << "the clock stopped at time-up";
  // Bought time brings the level back into play; then its completion counts.
  gm().ChangeState(GameState::GAMEPLAY);
  // startTimer both sets the new time and clears the stop that time-up left behind. The state has
  // to be GAMEPLAY again before levelCompleted is accepted.
  timer().startTimer(30);
  LevelManager::Instance().levelCompleted();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
}

TEST_F(OperationTest, CompletionFreezesTheClockSoTimeUpNeverFollows) {
  playLevelOne();
  ui().tap(kStart);
  // Far less than the 2 s that follow, so a clock still running after the completion would reach
  // time-up within the test.
  timer().timeLeft = 0.3f;
  h().frame();
  const std::string shownClock = clock();
  LevelManager::Instance().levelCompleted();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  h().seconds(2);
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_EQ(clock(), shownClock);
}

TEST_F(OperationTest, PauseWhileLoadingIsRefusedAndTheLevelStillStarts) {
  loadLevelOne();
  ASSERT_EQ(state(), GameState::LOADING);
  // The display could only be reached by a binding now; its pause must not freeze the loading.
  timer().onClickPauseButton();
  back();
  EXPECT_EQ(state(), GameState::LOADING);
  EXPECT_EQ(world().timeScale(), 1);
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY; }, 60 * 10));
}

TEST_F(OperationTest, BackKeyWhileTheIntroTypesPausesItAndTheClockStaysUnstarted) {
  playLevelOne();
  const std::string before = typed();
  // If the text were already complete, finding it unchanged after the pause would prove nothing.
  ASSERT_LT(before.size(), 60u) << "still typing";
  back();
  EXPECT_EQ(state(), GameState::PAUSED);
  h().seconds(2);
  EXPECT_EQ(typed(), before);
  back();
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  h().seconds(8);
  EXPECT_EQ(typed().rfind("Marco, 34,", 0), 0u);
  // The typing reaches its end once, so resuming continues it and does not start a second run.
  EXPECT_EQ(h().loggedCount("Text Stop"), 1u);
  EXPECT_FLOAT_EQ(timer().timeLeft, 105);
  EXPECT_FALSE(shown(kDisplay));
}

TEST_F(OperationTest, LevelWithoutTimerOrRegistrySkipsTheirSteps) {
  playLevelOne();
  engine::SceneObject& level = h().require(kLevel);
  world().destroy(level.getComponent<HUDManager>());
  world().destroy(&h().require(kDisplay, true));
  // Lets both removals take effect before the lookups below expect nothing.
  h().frame();
  ASSERT_EQ(HUDManager::get(), nullptr);
  ASSERT_EQ(world().findObjectOfType<Timer>(true), nullptr);
  ui().tap(kStart);
  EXPECT_FALSE(shown(std::string(kLevel) + "/Intro")) << "Start only hides the intro";
  LevelManager::Instance().levelCompleted();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  h().seconds(1);
}

}  // namespace

namespace {

// Every level template carries the shared parts, wired to each other and to its own case.
TEST_F(OperationTest, EveryLevelHasItsIntroClockDialogueAndMessageBox) {
  for (int n = 1; n <= 11; ++n) {
    // Dropping the first 7 characters, "Levels/", leaves the template's name, so "Levels/Level1"
    // becomes "Level1(Clone)".
    const std::string root = std::string(LevelTable::at(n)->path.substr(7)) + "(Clone)";
    SCOPED_TRACE(root);
    // The gameplay scene takes its level from currentLevel, so this must be set before the load.
    UserPrefs::currentLevel = n;
    ASSERT_TRUE(h().scenes().loadSceneNow("GamePlayScene"));
    h().frames(2);
    engine::SceneObject& level = h().require(root);
    auto* hud = level.getComponent<HUDManager>();
    ASSERT_EQ(HUDManager::get(), hud);
    ASSERT_TRUE(hud->Timer_Hud && hud->timer && hud->MessageBox);
    EXPECT_FALSE(hud->Timer_Hud->activeSelf());
    // Compares identity, not content: the registry must point at the very box that
    // MessageBox::get() serves.
    EXPECT_EQ(hud->MessageBox.get(), MessageBox::get()->messageBoxRect.get());
    const float time = hud->timer->timeLeft;
    EXPECT_GE(time, 100) << "each clock is its walkthrough twice over and the three-star band";
    EXPECT_LE(time, 300);

    auto* intro = h().require(root + "/Intro").getComponent<DescriptionScreen>();
    EXPECT_EQ(intro->TextToAnimate, DescriptionScreen::CaseTextOfLevel(n));
    EXPECT_FALSE(intro->TextToAnimate.empty());
    ASSERT_TRUE(intro->patientImage);
    EXPECT_EQ(intro->patientImage->getComponent<engine::Image>()->sprite.path.rfind("art/portraits/patient_", 0), 0u);

    auto* dialogue = h().require(root + "/Dialogue").getComponent<DialogueSystem>();
    EXPECT_GE(dialogue->dialogues.size(), 4u);
    EXPECT_EQ(dialogue->dialogueText->text, dialogue->dialogues[0]);

    // Loading the scene directly skips the menus and the loading screen, so the state that lets
    // the clock count is set by hand.
    gm().SetGameState(GameState::GAMEPLAY);
    ui().tap(root + "/Intro/Case/Start");
    ASSERT_TRUE(hud->Timer_Hud->activeSelf());
    h().seconds(1);
    EXPECT_NEAR(hud->timer->timeLeft, time - 1, 0.05f);
  }
}

}  // namespace
