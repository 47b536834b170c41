// The result components on small fixtures, where the screens' templates cannot reach them: the
// second pause variant (listener volume, resume to the previous state, restart by reloading the
// active scene), the skip and move-on rules at the end of an episode, and the enjoy question.
#include "../game/GameFixture.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "engine/audio/AudioSystem.h"
#include "hud/LevelEnjoyMenuEventListner.h"
#include "hud/PauseMenuEventListner.h"
#include "hud/PauseMenuEventListnerNew.h"
#include "hud/SkipLevelMenuListenerNew.h"

namespace {

class ResultPartsTest : public GameTest {
 protected:
  GameManager& gm() { return GameManager::Instance(); }
  float volume() { return engine::audio::install(world()).volume(); }
};

TEST_F(ResultPartsTest, SecondPauseSilencesTheListenerAndResumesToThePreviousState) {
  gm().ChangeState(GameState::GAMEPLAY);
  world().setTimeScale(0);
  gm().SetGameState(GameState::PAUSED);
  auto& pause = world().createObject("Pause").addComponent<PauseMenuEventListnerNew>();
  EXPECT_EQ(volume(), 0);
  pause.ToggleSound();
  EXPECT_FALSE(UserPrefs::isSound);
  EXPECT_EQ(volume(), 0);
  pause.ToggleSound();
  EXPECT_TRUE(UserPrefs::isSound);
  EXPECT_EQ(volume(), 1);
  pause.ChangeControlToSteer();
  EXPECT_EQ(UserPrefs::accelerometerFactor, 0);

  world().destroy(&pause.object());
  h().frame();
  auto& again = world().createObject("Pause").addComponent<PauseMenuEventListnerNew>();
  again.onClickResume();
  again.onClickResume();
  EXPECT_EQ(gm().currentGameState, GameState::GAMEPLAY);
  EXPECT_EQ(world().timeScale(), 1);
  EXPECT_EQ(volume(), 1);
  int resumed = 0;
  for (auto& e : DesignEventRecorder::recent()) resumed += e == "PauseMenu:Resume";
  EXPECT_EQ(resumed, 1);

  // Closed some other way (the back key), it still gives the volume back.
  auto& third = world().createObject("Pause").addComponent<PauseMenuEventListnerNew>();
  EXPECT_EQ(volume(), 0);
  world().destroy(&third.object());
  h().frame();
  EXPECT_EQ(volume(), 1);
}

// Both pause screens store the scheme their buttons name; the second also reports each choice
// under the button's name.
TEST_F(ResultPartsTest, BothPausesStoreTheSchemeTheirButtonsName) {
  auto& first = world().createObject("Pause").addComponent<PauseMenuEventListner>();
  auto& second = world().createObject("PauseNew").addComponent<PauseMenuEventListnerNew>();
  struct Case {
    void (PauseScreen::*button)();
    int stored;
    const char* event;
  };
  for (const Case& c : {Case{&PauseScreen::ChangeControlToTouch, 2, "PauseMenu:Controls:Touch"},
                        Case{&PauseScreen::ChangeControlToSteer, 0, "PauseMenu:Controls:Steer"},
                        Case{&PauseScreen::ChangeControlToTilt, 1, "PauseMenu:Controls:Tilt"}}) {
    SCOPED_TRACE(c.event);
    UserPrefs::accelerometerFactor = 9;
    (first.*c.button)();
    EXPECT_EQ(UserPrefs::accelerometerFactor, c.stored);
    const size_t before = DesignEventRecorder::recent().size();
    UserPrefs::accelerometerFactor = 9;
    (second.*c.button)();
    EXPECT_EQ(UserPrefs::accelerometerFactor, c.stored);
    ASSERT_EQ(DesignEventRecorder::recent().size(), before + 1);
    EXPECT_EQ(DesignEventRecorder::recent().back(), c.event);
  }
}

TEST_F(ResultPartsTest, SecondPauseRestartReloadsTheActiveScene) {
  ASSERT_TRUE(h().scenes().loadSceneNow("GamePlayScene"));
  h().frame();
  LevelManager* first = world().findObjectOfType<LevelManager>();
  ASSERT_NE(first, nullptr);
  engine::Ref<engine::SceneObject> before(&first->object());
  gm().ChangeState(GameState::GAMEPLAY);
  world().setTimeScale(0);
  gm().ChangeState(GameState::PAUSED);
  auto& pause = world().createObject("Pause").addComponent<PauseMenuEventListnerNew>();
  h().clearLog();
  pause.onClickRestart();
  h().frames(2);
  EXPECT_EQ(h().scenes().activeSceneName(), "GamePlayScene");
  LevelManager* after = world().findObjectOfType<LevelManager>();
  ASSERT_NE(after, nullptr);
  EXPECT_FALSE(before) << "the old scene is gone";
  EXPECT_EQ(gm().currentGameState, GameState::GAMEPLAY);
  EXPECT_EQ(world().timeScale(), 1);
  EXPECT_EQ(h().loggedCount("Pause Game"), 16u);
}

// A skip opens the level after the one played, never closes one, and opens no episode the game
// has no levels for. Only a skip that opens a level is paid for.
TEST_F(ResultPartsTest, SkipAndNextLevelOpenTheLevelAfterThePlayedOne) {
  struct Case {
    const char* what;
    int unlocked, level;
    bool skip;  // else NextLevel
    int unlockedAfter, levelAfter;
    GameState state;
    int coinsAfter;
  };
  for (const Case& c : {
           Case{"skip the newest level", 3, 3, true, 4, 4, GameState::VEHICLESELECTIONMENU, 0},
           Case{"skip an older level", 7, 3, true, 7, 4, GameState::VEHICLESELECTIONMENU, 0},
           Case{"skip with every level open", 12, 5, true, 12, 6, GameState::VEHICLESELECTIONMENU, 0},
           Case{"skip the eleventh", 11, 11, true, 11, 11, GameState::VEHICLESELECTIONMENU, 500},
           Case{"skip the eleventh, all open", 12, 11, true, 12, 11, GameState::VEHICLESELECTIONMENU, 500},
           // The game has no levels for a second episode: moving on leads home.
           Case{"move on from the eleventh", 11, 11, false, 12, 11, GameState::MAINMENU, 500},
       }) {
    SCOPED_TRACE(c.what);
    resetGameStatics();
    UserPrefs::totalCoins = 500;
    UserPrefs::unlockLevelsArrays[0] = c.unlocked;
    UserPrefs::currentLevel = c.level;
    gm().ChangeState(GameState::LEVELSKIP);
    auto& popup = world().createObject("Skip").addComponent<SkipLevelMenuListenerNew>();
    if (c.skip)
      popup.onClickSkip();
    else
      popup.NextLevel();
    EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], c.unlockedAfter);
    EXPECT_EQ(UserPrefs::currentLevel, c.levelAfter);
    EXPECT_FALSE(UserPrefs::episodeUnlockArray[1]);
    EXPECT_EQ(UserPrefs::totalCoins, c.coinsAfter);
    EXPECT_EQ(gm().currentGameState, c.state);
    EXPECT_FALSE(UserPrefs::isNewEpisodeUnlocked);
    world().destroy(&popup.object());
    h().frames(2);
  }
}

TEST_F(ResultPartsTest, EnjoyNoRecordsTheAnswerOnceAndReturns) {
  gm().ChangeState(GameState::MAINMENU);
  gm().ChangeState(GameState::LEVELCOMPLETE);
  auto& popup = world().createObject("Enjoy").addComponent<LevelEnjoyMenuEventListner>();
  popup.onClickYes();
  EXPECT_FALSE(UserPrefs::RateUsNeverClicked);
  popup.onClickNo();
  popup.onClickNo();
  EXPECT_TRUE(UserPrefs::RateUsNeverClicked);
  EXPECT_EQ(gm().currentGameState, GameState::MAINMENU);
  EXPECT_EQ(gm().previousGameState, GameState::LEVELCOMPLETE) << "returned once";
}

}  // namespace
