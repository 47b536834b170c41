// The level lifecycle: every level number creates its template, numbers outside the table create
// nothing, and a level ends once.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/LevelTable.h"
#include "hud/Timer.h"
#include "tests/game/GameFixture.h"

namespace {

using LevelManagerTest = GameTest;

// One row of the level list: the number to play, then the object name, design event and operation
// name that creating it must produce.
struct LevelCase {
  int number;
  const char* copyName;
  const char* event;
  LevelManager::Name name;
};

// Plays the numbers one after another in the same world, so each round sets its starting state and
// removes what it created.
TEST_F(LevelManagerTest, EveryLevelNumberCreatesItsTemplateNameAndEvent) {
  using N = LevelManager::Name;
  const LevelCase cases[] = {
      {1, "Level1(Clone)", "LevelStart:Level1:NameLegCutWound", N::LegCutWound},
      {2, "Level2(Clone)", "LevelStart:Level2:NameGlassRemoval", N::GlassRemoval},
      {3, "Level1 Forearm Surgery(Clone)", "LevelStart:Level3:NameForeArmInjury", N::ForeArmInjury},
      {4, "Level3(Clone)", "LevelStart:Level4:NameBurntSkin", N::BurntSkin},
      {5, "RealScoliosis(Clone)", "LevelStart:Level5:NameRealScolisisSurgery", N::RealScolisisSurgery},
      {6, "Level2 - Leg glass Surgery(Clone)", "LevelStart:Level6:NameLegGlassRemoval", N::LegGlassRemoval},
      {7, "Level3 - Leg Burn(Clone)", "LevelStart:Level7:NameLegBurnt", N::LegBurnt},
      {8, "LevelCardicArrest(Clone)", "LevelStart:Level8:NameCardiacArrest", N::CardiacArrest},
      {9, "Level4 Appemdix(Clone)", "LevelStart:Level9:NameAppendixSurgery", N::AppendixSurgery},
      {10, "LevelKidney(Clone)", "LevelStart:Level10:NameKidneyStonesRemoval", N::KidneyStonesRemoval},
      {11, "Level3 - Back Burn(Clone)", "LevelStart:Level11:NameBackBurnt", N::BackBurnt},
  };
  for (const auto& c : cases) {
    // The event check below compares the whole list, so events from the round before must go
    // first.
    DesignEventRecorder::clear();
    // Starts from a fixed name, so for levels 2 to 11 the expected name can only come from the
    // level's creation.
    UserPrefs::levelName = N::LegCutWound;
    UserPrefs::currentLevel = c.number;
    auto& lm = world().createObject("LevelManager").addComponent<LevelManager>();
    // Called directly, so the level is checked before a frame has run.
    lm.InitializeLevel();
    ASSERT_TRUE(lm.RunningLevel) << "level " << c.number;
    EXPECT_EQ(lm.RunningLevel->name(), c.copyName);
    EXPECT_EQ(UserPrefs::levelName, c.name);
    EXPECT_EQ(DesignEventRecorder::recent(), std::vector<std::string>{c.event});
    // Manager and level are separate objects and both are destroyed, followed by a frame, before
    // the next number gets its own manager.
    world().destroy(&lm.object());
    world().destroy(lm.RunningLevel.get());
    h().frame();
  }
  // Looks through the log once after all rounds, so an error logged by one of the levels fails the
  // test with its text.
  for (auto& e : h().log().entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST_F(LevelManagerTest, ALevelNumberOutsideTheTableCreatesNothing) {
  // 0 and 12 sit just outside the valid 1 to 11, and -3 covers negative numbers.
  for (int n : {0, 12, -3}) {
    UserPrefs::currentLevel = n;
    // A marker value: if the name still reads CardiacArrest afterwards, the refused number left
    // the saved name alone.
    UserPrefs::levelName = LevelManager::Name::CardiacArrest;
    auto& lm = world().createObject("LevelManager").addComponent<LevelManager>();
    lm.InitializeLevel();
    EXPECT_FALSE(lm.RunningLevel) << n;
    EXPECT_EQ(UserPrefs::levelName, LevelManager::Name::CardiacArrest);
    EXPECT_TRUE(DesignEventRecorder::recent().empty());
  }
}

// Nothing here calls InitializeLevel: asking for the instance creates the manager, and running one
// frame is enough to have level 9 built.
TEST_F(LevelManagerTest, InstanceCreatesAManagerThatBuildsTheLevelBeforeItsFirstFrame) {
  UserPrefs::currentLevel = 9;
  LevelManager& lm = LevelManager::Instance();
  EXPECT_EQ(lm.object().name(), "LevelManager");
  EXPECT_EQ(lm.object().scene(), world().activeScene());
  // A second request must return the same manager, not create another.
  EXPECT_EQ(&LevelManager::Instance(), &lm);
  h().frame();
  ASSERT_TRUE(lm.RunningLevel);
  EXPECT_EQ(lm.RunningLevel->name(), "Level4 Appemdix(Clone)");
  EXPECT_EQ(UserPrefs::levelName, LevelManager::Name::AppendixSurgery);
}

// Separates the two effects of a completion: the save happens on each call, while the state change
// and the payout happen on the first alone.
TEST_F(LevelManagerTest, TwoCompletionsSaveTwiceAndChangeTheStateOnce) {
  auto& gm = GameManager::Instance();
  gm.ChangeState(GameState::GAMEPLAY);
  auto& timer = world().createObject("TimerHud").addComponent<Timer>();
  // Set to running explicitly, so a true value later shows that the completion stopped it.
  timer.stop = false;
  LevelManager& lm = LevelManager::Instance();

  UserPrefs::totalCoins = 1111;
  lm.levelCompleted();
  EXPECT_EQ(gm.currentGameState, GameState::LEVELCOMPLETE);
  EXPECT_EQ(gm.currentSoundState, SoundState::APPLAUSESOUND) << "the router's mute, then the screen's applause";
  EXPECT_TRUE(timer.stop);
  // Read from a reopened store, not from the static field, so it proves the coins were written:
  // 1111 plus 300 gives 1411.
  EXPECT_EQ(reopenPrefs()->getInt("totalCoins", 0), 1111 + 300) << "the level complete screen paid level 1";

  // Puts the state back by hand as a marker. Had the second completion changed the state again, it
  // would no longer read GAMEPLAY.
  gm.SetCurrentGameState(GameState::GAMEPLAY);
  UserPrefs::totalCoins = 2222;
  lm.levelCompleted();
  EXPECT_EQ(gm.currentGameState, GameState::GAMEPLAY);
  // The new total proves the second save, and exactly 2222 rather than 2522 proves that the reward
  // wasn't paid again.
  EXPECT_EQ(reopenPrefs()->getInt("totalCoins", 0), 2222);

  lm.levelFailed();
  EXPECT_EQ(gm.currentGameState, GameState::GAMEPLAY) << "a failure after the completion is ignored";
}

// The counterpart of the completion test: a failure also closes the level for later calls, but it
// leaves the timer running and pays no coins.
TEST_F(LevelManagerTest, AFailureEndsTheLevelOnceWithoutStoppingTheTimer) {
  auto& gm = GameManager::Instance();
  gm.ChangeState(GameState::GAMEPLAY);
  auto& timer = world().createObject("TimerHud").addComponent<Timer>();
  timer.stop = false;
  LevelManager& lm = LevelManager::Instance();
  UserPrefs::totalCoins = 5;

  lm.levelFailed();
  EXPECT_EQ(gm.currentGameState, GameState::CRASHED);
  EXPECT_FALSE(timer.stop);
  EXPECT_EQ(reopenPrefs()->getInt("totalCoins", 0), 5) << "the level failed screen saves as it opens";

  gm.SetCurrentGameState(GameState::GAMEPLAY);
  // The level has already ended, so this call must not replace the failure with a win: the state
  // stays as set and the coins stay at 5.
  lm.levelCompleted();
  EXPECT_EQ(gm.currentGameState, GameState::GAMEPLAY) << "completion after failure only saves";
  EXPECT_EQ(reopenPrefs()->getInt("totalCoins", 0), 5);
}

// No timer object is created here, so completing the level must cope with finding none and still
// reach its end state.
TEST_F(LevelManagerTest, CompletionWithoutATimerOnlySkipsTheStop) {
  LevelManager::Instance().levelCompleted();
  EXPECT_EQ(GameManager::Instance().currentGameState, GameState::LEVELCOMPLETE);
}

// Loads each path in the table without playing it, so a wrong path or a template error is reported
// with the level's path.
TEST_F(LevelManagerTest, ShippedLevelTemplatesAllLoad) {
  for (const auto& level : LevelTable::levels()) {
    std::vector<std::string> errors;
    EXPECT_NE(h().resources().loadTemplate(level.path, &errors), nullptr) << level.path;
    EXPECT_TRUE(errors.empty()) << level.path << ": " << (errors.empty() ? "" : errors[0]);
  }
}

}  // namespace
