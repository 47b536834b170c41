// The in-level HUD: what it does at start, its three physics-step countdowns (the level clock
// value, the timed activity with its clock-tick and stop-loop requests, the activity bar), the
// pause and time-scale buttons, the first-level tutorials and the delayed boxes.
#include "HudFixture.h"
#include "core/UserPrefs.h"
#include "hud/HUDMenuEventListner.h"
#include "menus/SubMenusManager.h"
#include "services/DesignEventRecorder.h"

namespace {

class HudListenerTest : public HudTest {
 protected:
  // Builds the HUD on the first call and runs its first frame, so a test must set the level,
  // episode and startTime before calling this if the start is to see them.
  HUDMenuEventListner& hud() {
    if (!hud_) {
      engine::SceneObject& o = world().createObject("HUD", &canvas());
      hud_ = &o.addComponent<HUDMenuEventListner>();
      // The children begin hidden, so a later activeSelf() check shows what the HUD itself turned
      // on.
      for (const char* name : {"Box", "MiniBox", "Dialogue", "Tutorial", "Swipe", "Stick"}) {
        engine::SceneObject& child = world().createObject(name, &o);
        child.setActive(false);
      }
      hud_->activityTimerBox.reset(o.findChild("Box"));
      hud_->activityTimerBoxMiniGame.reset(o.findChild("MiniBox"));
      hud_->DialogueBox.reset(o.findChild("Dialogue"));
      hud_->lvl1Tutorial_Swipe.reset(o.findChild("Swipe"));
      hud_->lvl1Tutorial.reset(o.findChild("Tutorial"));
      hud_->joystick.reset(o.findChild("Stick"));
      hud_->activityTimerMiniGame.reset(&o.findChild("MiniBox")->addComponent<engine::Text>());
      h().frame();
    }
    return *hud_;
  }
  // One physics step of 0.02 s per frame, so steps can be counted.
  void steps(int n) {
    // With the frame as long as a physics step, each frame runs one step and n steps are n * 0.02
    // s. The frame time stays set for the rest of the test.
    h().setFrameTime(engine::Time::kFixedStep);
    for (int i = 0; i < n; ++i) h().frame();
  }
  SoundState sound() { return gm().currentSoundState; }
  HUDMenuEventListner* hud_ = nullptr;
};

TEST_F(HudListenerTest, StartRegistersWithTheRouterAndLoadsTheLevelsClockValue) {
  UserPrefs::currentLevel = 2;
  UserPrefs::currentEpisode = 2;
  // Set to true beforehand so that the false checked below can only come from the HUD's start.
  HUDMenuEventListner::startTime = true;
  HUDMenuEventListner& h = hud();
  EXPECT_EQ(SubMenusManager::Instance().hud.get(), &h.object());
  EXPECT_EQ(SubMenusManager::Instance().hudScript.get(), &h);
  EXPECT_FALSE(HUDMenuEventListner::startTime);
  EXPECT_FLOAT_EQ(h.time, 80);
  EXPECT_TRUE(this->h().logged("Cp False"));
  steps(10);
  EXPECT_FLOAT_EQ(h.time, 80) << "the clock value runs only once a tutorial starts it";
  h.Lvl1TutorialSwipe();  // not level 1: starts the clock value at once
  // 50 steps of 0.02 s are 1 s, so 80 falls to 79; the tolerance takes up the rounding of 50 small
  // subtractions.
  steps(50);
  EXPECT_NEAR(h.time, 79, 1e-3);
  h.AddTime(30);
  EXPECT_FLOAT_EQ(h.time, 30) << "replaced, not added";
}

TEST_F(HudListenerTest, TimedActivityTicksOnceUnderSixSecondsAndCountsDownThenStopsTheLoop) {
  HUDMenuEventListner& h = hud();
  // The flag picks the box and label the countdown uses: the mini-game box opens and the ordinary
  // one stays hidden.
  h.isMiniGameTimer = true;
  h.startReachCheckpointTimer(10);
  EXPECT_TRUE(h.activityTimerBoxMiniGame->activeSelf());
  EXPECT_FALSE(h.activityTimerBox->activeSelf());
  // 199 steps take 3.98 s off the 10. The label drops the fraction, so 6.02 reads "6" and, two
  // steps later, 5.98 reads "5".
  steps(199);  // 6.02 left
  EXPECT_FALSE(h.clockTickRequested());
  EXPECT_EQ(h.activityTimerMiniGame->text, "6");
  steps(2);  // 5.98 left: fewer than six whole seconds
  EXPECT_TRUE(h.clockTickRequested());
  EXPECT_EQ(sound(), SoundState::CLOCKTICK);
  EXPECT_EQ(h.activityTimerMiniGame->text, "5");
  // Another sound request overwrites the state, so that a second CLOCKTICK request would be
  // visible. The same trick is used below for STOPLOOP.
  gm().ChangeState(SoundState::BUTTONCLICKSOUND);
  // 401 steps in all are 8.02 s: the countdown is still running with 1.98 s left, well inside the
  // range where the tick was requested.
  steps(200);
  EXPECT_NE(sound(), SoundState::CLOCKTICK) << "the tick is asked for once";
  // 501 steps are 10.02 s, just past the end; the label stays at "0" and does not go negative.
  steps(100);  // past zero
  EXPECT_EQ(h.activityTimerMiniGame->text, "0");
  EXPECT_EQ(sound(), SoundState::STOPLOOP);
  gm().ChangeState(SoundState::BUTTONCLICKSOUND);
  steps(1);
  EXPECT_EQ(sound(), SoundState::STOPLOOP) << "asked again on every step until the activity is done";
  // Marking the activity done is what ends the repeated stop-loop requests: five more steps leave
  // the button click in place.
  h.doActvity();
  gm().ChangeState(SoundState::BUTTONCLICKSOUND);
  steps(5);
  EXPECT_EQ(sound(), SoundState::BUTTONCLICKSOUND);
  EXPECT_FALSE(h.activityTimerBox->activeSelf());
}

TEST_F(HudListenerTest, ActivityWithoutALengthStopsAtOnceAndSixtyFiveSecondsTicksAtOnce) {
  HUDMenuEventListner& h = hud();
  // No length was given, so the countdown is already at its end and the first step requests the
  // stop.
  h.startActivityTimer();
  EXPECT_TRUE(h.activityTimerBox->activeSelf());
  steps(1);
  EXPECT_EQ(sound(), SoundState::STOPLOOP);
  h.doActvity();

  // This second HUD has no boxes or labels wired to it, so the countdown must also run without
  // them. It gets one step of its own before the timer is started.
  HUDMenuEventListner& other = world().createObject("HUD2", &canvas()).addComponent<HUDMenuEventListner>();
  steps(1);
  other.startReachCheckpointTimer(65);
  steps(1);
  EXPECT_TRUE(other.clockTickRequested()) << "65 s is one minute and five seconds";
}

TEST_F(HudListenerTest, ActivityBarRunsForTheActivitysLength) {
  HUDMenuEventListner& h = hud();
  // The bar takes its length from the activity timer, so the timer has to be started first. 1 s is
  // 50 steps: after 49 the bar still runs, and after 52 it has ended, with two steps to spare for
  // rounding.
  h.startReachCheckpointTimer(1);
  h.startActivityBar();
  EXPECT_TRUE(h.activityStarted);
  steps(49);
  EXPECT_TRUE(h.activityStarted);
  steps(3);
  EXPECT_FALSE(h.activityStarted);
}

TEST_F(HudListenerTest, PauseOnlyInPlayAndTheTimeScaleButtons) {
  HUDMenuEventListner& h = hud();
  // Outside GAMEPLAY the pause button must change neither the state nor the time scale.
  gm().SetGameState(GameState::LOADING);
  h.onClickPauseButton();
  EXPECT_EQ(state(), GameState::LOADING);
  EXPECT_EQ(world().timeScale(), 1);
  gm().SetGameState(GameState::GAMEPLAY);
  h.onClickPauseButton();
  EXPECT_EQ(state(), GameState::PAUSED);
  EXPECT_EQ(world().timeScale(), 0);

  // Each button sets the scale outright. The first press starts from the 0 left by the pause,
  // where multiplying would stay at 0.
  struct Case {
    void (HUDMenuEventListner::*press)();
    float scale;
  } cases[] = {{&HUDMenuEventListner::OnPressFastFrwBtn, 3},
               {&HUDMenuEventListner::Enable_Description, 0.2f},
               {&HUDMenuEventListner::deactiveBuyNewCarTutorial, 1},
               {&HUDMenuEventListner::ShowBuyNewCarTutorial, 0},
               {&HUDMenuEventListner::EnableLevelStartDesc, 0.2f}};
  for (const Case& c : cases) {
    (h.*c.press)();
    EXPECT_FLOAT_EQ(world().timeScale(), c.scale);
  }
}

TEST_F(HudListenerTest, LevelOneSwipeTutorialHoldsTheClockUntilItsOkAndLogsBothSteps) {
  // On level 1 the swipe tutorial keeps startTime false; on other levels the same call starts the
  // clock value at once.
  UserPrefs::currentLevel = 1;
  HUDMenuEventListner& h = hud();
  h.Lvl1TutorialSwipe();
  EXPECT_TRUE(h.lvl1Tutorial_Swipe->activeSelf());
  EXPECT_FALSE(HUDMenuEventListner::startTime);
  h.OnPressLvl1TutorialSwipe();
  // 45 steps are 0.9 s and ten more make 1.1 s, so the two checks lie on either side of the 1 s
  // delay. When the swipe panel goes, the joystick tutorial and the stick come up.
  steps(45);
  EXPECT_TRUE(h.lvl1Tutorial_Swipe->activeSelf()) << "the swipe panel goes after 1 s";
  steps(10);
  EXPECT_FALSE(h.lvl1Tutorial_Swipe->activeSelf());
  EXPECT_TRUE(h.lvl1Tutorial->activeSelf());
  EXPECT_TRUE(h.joystick->activeSelf());
  h.OnPressLvl1TutorialOK();
  EXPECT_TRUE(HUDMenuEventListner::startTime);
  auto ev = DesignEventRecorder::recent();
  // Looks for the events anywhere in the recent list, since other events may be recorded around
  // them.
  EXPECT_NE(std::find(ev.begin(), ev.end(), "Swipe Tutorial Cleared:Level1"), ev.end());
  EXPECT_NE(std::find(ev.begin(), ev.end(), "Joystick Tutorial Cleared:Level1"), ev.end());
}

TEST_F(HudListenerTest, DialogueBoxComesAndGoesOnItsDelays) {
  HUDMenuEventListner& h = hud();
  h.showDialogue("unused");
  // 24 steps are 0.48 s and 26 are 0.52 s, on either side of a half-second delay before the box
  // opens.
  steps(24);
  EXPECT_FALSE(h.DialogueBox->activeSelf());
  steps(2);
  EXPECT_TRUE(h.DialogueBox->activeSelf());
  h.enableDialogueBoxAtEnd();
  // 151 steps are 3.02 s, one step past the 3 s after which the box is hidden.
  steps(151);
  EXPECT_FALSE(h.DialogueBox->activeSelf()) << "hidden 3 s later";
}

}  // namespace
