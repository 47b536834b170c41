// Class-wide state across plays: a replayed level (the gameplay scene loaded again in the same
// world) starts its counters over; progress, settings, menu choices and the managers carry on;
// a new world starts everything over except what is process-wide by design.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "core/GameManager.h"
#include "engine/core/StaticReset.h"
#include "menus/LevelSelectionMenuListnerNew.h"

namespace {

struct Instrument {
  static inline int placed = 0;  // stands in for an instrument's class-wide counter
};

class LevelStaticsTest : public GameTest {
 protected:
  LevelStaticsTest() {
    engine::registerStaticReset(
        "LevelStaticsTest.Instrument", [] { Instrument::placed = 0; }, GameWorld::kLevelStatics);
  }
  void play() {
    ASSERT_TRUE(h().scenes().loadSceneNow("GamePlayScene"));
    h().frames(2);
  }
};

TEST_F(LevelStaticsTest, AReplayedLevelStartsItsCountersOverAndKeepsTheRest) {
  GameManager* gm = &GameManager::Instance();
  UserPrefs::totalCoins = 1234;
  Constants::GameMode = GAME_MODE::FUN;
  LevelSelectionMenuListnerNew::CurrentLevelClicked = 4;
  Instrument::placed = 3;  // left over from an earlier play
  play();
  EXPECT_EQ(Instrument::placed, 0);
  Instrument::placed = 2;
  ASSERT_TRUE(h().scenes().loadSceneNow("MenusScene"));
  h().frame();
  EXPECT_EQ(Instrument::placed, 2) << "only the gameplay scene starts a play";
  Instrument::placed = 5;
  play();  // the replay
  EXPECT_EQ(Instrument::placed, 0);
  EXPECT_EQ(UserPrefs::totalCoins, 1234);
  EXPECT_EQ(Constants::GameMode, GAME_MODE::FUN);
  EXPECT_EQ(LevelSelectionMenuListnerNew::CurrentLevelClicked, 4);
  EXPECT_EQ(&GameManager::Instance(), gm) << "the manager lives across loads";

  Instrument::placed = 6;
  engine::World fresh;  // a new game
  EXPECT_EQ(Instrument::placed, 0);
  EXPECT_EQ(LevelSelectionMenuListnerNew::CurrentLevelClicked, 1);
  EXPECT_FALSE(GameManager::HasInstance());
  EXPECT_EQ(UserPrefs::totalCoins, 1234) << "saved progress is process-wide";
  EXPECT_EQ(Constants::GameMode, GAME_MODE::FUN);
}

}  // namespace
