// The level timer on its shared display: the clock text and its rounding, time-up to CRASHED
// once, the display's pause button standing everything still, the heart-rate bands, the
// heartbeat frames and the registry that reaches the display.
#include "HudFixture.h"

#include <set>

namespace {

TEST_F(HudTest, ClockShowsMinutesAndSecondsWithTheBlankRoundingAndTheLimitOf59) {
  Timer& t = runningTimer(300);
  EXPECT_EQ(clock(), " 04:59") << "from the first counted frame";
  EXPECT_FALSE(t.stop);
  EXPECT_FLOAT_EQ(t.timeStarter, 300);

  const float dt = h().frameTime();
  struct Case {
    float left;
    const char* shown;
  } cases[] = {
      {60.2f, " 01:00"}, {59.7f, " 00:59"}, {119.6f, " 01:59"}, {30.5f, " 00:31"},
      {30.4f, " 00:30"}, {0.6f, " 00:01"},  {0.4f, " 00:00"},   {0.0f, " 00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    t.timeLeft = c.left + dt;  // the next frame takes one frame's time off
    h().frame();
    EXPECT_EQ(clock(), c.shown);
    EXPECT_NEAR(h().require("Canvas/TimerDisplay(Clone)/Bar/Fill").getComponent<engine::Image>()->fillAmount,
                c.left / 300, 1e-4);
  }
  EXPECT_EQ(state(), GameState::GAMEPLAY) << "exactly zero left is not yet time-up";
}

TEST_F(HudTest, TimeUpFailsTheLevelOnceAndLeavesTheClockAtZero) {
  Timer& t = runningTimer(0.05f);
  h().frames(2);
  EXPECT_EQ(state(), GameState::CRASHED);
  EXPECT_TRUE(t.stop);
  EXPECT_EQ(clock(), " 00:00");
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 0);

  // Back in play (say the failed screen went away): the stopped timer changes nothing again.
  gm().SetGameState(GameState::GAMEPLAY);
  const float left = t.timeLeft;
  h().seconds(2);
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  EXPECT_EQ(t.timeLeft, left) << "no negative count-down past time-up";
  EXPECT_EQ(clock(), " 00:00");
}

TEST_F(HudTest, PauseButtonFreezesClockHeartbeatAndReadoutUntilResumed) {
  Timer& t = runningTimer(240);
  h().seconds(1.5);  // past the first heart-rate refresh
  ui().tap("Canvas/TimerDisplay(Clone)/Pause");
  EXPECT_EQ(state(), GameState::PAUSED);
  EXPECT_EQ(world().timeScale(), 0);
  EXPECT_TRUE(h().logged("Pause Game"));

  const std::string shownClock = clock(), shownRate = rate(), shownBeat = beat();
  const float left = t.timeLeft;
  for (int i = 0; i < 6; ++i) {
    h().seconds(0.5);
    EXPECT_EQ(clock(), shownClock);
    EXPECT_EQ(rate(), shownRate);
    EXPECT_EQ(beat(), shownBeat);
  }
  EXPECT_EQ(t.timeLeft, left);

  // Resuming (the pause menu's job) lets all three run on.
  world().setTimeScale(1);
  gm().SetGameState(GameState::GAMEPLAY);
  h().seconds(1.1);
  EXPECT_NEAR(t.timeLeft, left - 1.1f, 0.05f);
  EXPECT_NE(beat(), shownBeat);
}

TEST_F(HudTest, PauseButtonOutsidePlayDoesNothing) {
  runningTimer(240);
  for (GameState s : {GameState::LOADING, GameState::PAUSED, GameState::CRASHED, GameState::LEVELCOMPLETE}) {
    SCOPED_TRACE(static_cast<int>(s));
    gm().SetGameState(s);
    ui().tap("Canvas/TimerDisplay(Clone)/Pause");
    EXPECT_EQ(state(), s);
    EXPECT_EQ(world().timeScale(), 1);
  }
  EXPECT_FALSE(h().logged("Pause Game"));
}

TEST_F(HudTest, HeartRateBandsFollowTheTimeLeft) {
  Timer& t = runningTimer(100);
  struct Case {
    float left;
    int low, high;  // inclusive
  } cases[] = {
      {100, 70, 89}, {50.5f, 70, 89}, {50, 0, 4} /* exactly half is in no upper band */, {49, 20, 49}, {15.5f, 20, 49},
      {15, 0, 4},    {3, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    t.timeLeft = c.left;
    std::set<int> seen;
    for (int i = 0; i < 40; ++i) {
      t.BPM();
      seen.insert(std::stoi(rate()));
    }
    EXPECT_GE(*seen.begin(), c.low);
    EXPECT_LE(*seen.rbegin(), c.high);
    EXPECT_GT(seen.size(), 1u) << "a random readout";
  }
}

TEST_F(HudTest, ReadoutRefreshesEveryRateUntilStopTimer) {
  Timer& t = runningTimer(240);
  EXPECT_EQ(rate(), "80") << "the configured text until the first refresh after 1 s";
  h().seconds(1);
  EXPECT_TRUE(t.isScheduled("BPM"));
  t.Stop_Timer();
  EXPECT_FALSE(t.isScheduled("BPM"));
  t.timeLeft = 3;  // a refresh now would show 0 to 4
  h().seconds(3);
  EXPECT_GE(std::stoi(rate()), 70) << "the last number stays";
  t.Stop_Timer();  // nothing scheduled: harmless
}

TEST_F(HudTest, HeartbeatShowsEachFrameFor40MillisecondsAndLoops) {
  Timer& t = runningTimer(240);
  ASSERT_EQ(t.beatSprites.size(), 12u);
  h().setFrameTime(0.01f);
  std::vector<std::string> seen{beat()};
  std::vector<int> changedAt;
  for (int i = 0; i < 12 * 4 * 2; ++i) {
    h().frame();
    if (beat() != seen.back()) {
      seen.push_back(beat());
      changedAt.push_back(i);
    }
  }
  ASSERT_GE(seen.size(), 24u);
  for (size_t i = 0; i < 24; ++i) EXPECT_EQ(seen[i], t.beatSprites[i % 12].path) << i;
  for (size_t i = 1; i < changedAt.size(); ++i) EXPECT_EQ(changedAt[i] - changedAt[i - 1], 4) << "0.04 s per frame";
}

TEST_F(HudTest, TimerWithoutFramesOrPicturesStillCountsAndFailsOnce) {
  // A bare Timer: no display texts, fill, heartbeat or frames configured.
  auto& obj = world().createObject("BareTimer", &canvas());
  auto& t = obj.addComponent<Timer>();
  t.timeLeft = 0.1f;
  t.stop = false;
  h().seconds(0.5);
  EXPECT_TRUE(t.stop);
  EXPECT_EQ(state(), GameState::CRASHED);
  t.timeStarter = 0;  // a zero starting time must not divide into the fill or the readout
  t.BPM();

  // A refresh period of zero is refused, not run as fast as the frame allows.
  auto& other = world().createObject("ZeroRate", &canvas()).addComponent<Timer>();
  other.BPM_Rate = 0;
  h().frame();
  EXPECT_FLOAT_EQ(other.BPM_Rate, 1);
  EXPECT_TRUE(h().logged("BPM_Rate 0"));
}

TEST_F(HudTest, StartTimerRestartsAHaltedClock) {
  Timer& t = runningTimer(240);
  t.stop = true;  // as the level end leaves it
  h().seconds(1);
  EXPECT_NEAR(t.timeLeft, 240 - h().frameTime(), 1e-3);
  t.startTimer(90);
  h().frame();
  EXPECT_EQ(clock(), " 01:30");
}

TEST_F(HudTest, RegistryReachesTheDisplayAndItsTimerAndIsEmptyOnceDestroyed) {
  engine::SceneObject& display = part("TimerDisplay");
  auto& holder = world().createObject("Level", &canvas());
  auto& registry = holder.addComponent<HUDManager>();
  registry.Timer_Hud.reset(&display);
  registry.timer.reset(display.getComponent<Timer>());
  h().frame();
  EXPECT_EQ(HUDManager::get(), &registry);
  EXPECT_FALSE(display.activeSelf()) << "the display starts hidden";
  world().destroy(&holder);
  h().frame();
  EXPECT_EQ(HUDManager::get(), nullptr);
}

}  // namespace
