// The state machine: ChangeState's steps in order and the conventions its callers rely on, the
// popup router's table, coins and time, rewarded-video results, and the managers' singleton base.
#include <gtest/gtest.h>

#include <limits>

#include "core/GameManager.h"
#include "hud/HUDMenuEventListner.h"
#include "menus/SubMenusManager.h"
#include "engine/data/TypeRegistry.h"
#include "services/GAManager.h"
#include "tests/game/GameFixture.h"

namespace {

// Sits on the test popups and notes what the game looked like when the popup was created.
struct PopupProbe : engine::Component {
  // The values are static because the loader creates the probe and a later state change destroys
  // it, while the tests read the notes afterwards. The count goes on until the fixture sets it
  // back to 0.
  static inline int created = 0;
  static inline GameState seenState = GameState::INTRO;
  static inline int seenCoins = 0;
  static inline bool muteWasScheduled = false;
  // Runs while the popup is being created, inside the ChangeState call that asked for it, so the
  // notes show which of that call's steps were already done.
  void awake() override {
    ++created;
    auto& gm = GameManager::Instance();
    seenState = gm.currentGameState;
    seenCoins = UserPrefs::totalCoins;
    muteWasScheduled = gm.isScheduled("Mute");
  }
};

// Fills `dir` with the few resources these tests need and points the harness at it. Only five
// popups get a template; a state with another popup, such as OUTOFCOINS, therefore meets a missing
// file.
engine::testing::HarnessOptions popupResources(const TempDir& dir) {
  // The type has to be registered before a template naming it is loaded. The empty function means
  // that it has no fields to read from data.
  engine::registerComponent<PopupProbe>("PopupProbe", [](auto&) {});
  for (const char* path : {"MenusNew/SubMenusNew/PauseMenu", "MenusNew/SubMenusNew/LevelComplete",
                           "MenusNew/SubMenusNew/LevelCrashMenuNew", "MenusNew/SubMenusNew/UnlockLevelMenuNew",
                           "MenusNew/SubMenusNew/NoVideoAvailable"}) {
    // The template's name is the part of the path after the last slash, because a root must bear
    // its file's name: "MenusNew/SubMenusNew/PauseMenu" gives "PauseMenu".
    std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
    // The tag is what popups() searches for, and the probe is the only component.
    dir.write(std::string(path) + ".json",
              R"({"name": ")" + name + R"(", "tag": "Popup", "components": [{"type": "PopupProbe"}]})");
  }
  // Both scenes are empty but listed, so that a test can move from gameplay to the menus without
  // the shipped content.
  dir.write("scenes/scenes.json", R"(["GamePlayScene", "MenusScene"])");
  dir.write("scenes/GamePlayScene.json", R"({"roots": []})");
  dir.write("scenes/MenusScene.json", R"({"roots": []})");
  engine::testing::HarnessOptions o;
  o.resources = dir.path();
  return o;
}

class GameManagerTest : public GameTest {
 protected:
  // The folder is passed to the base constructor, which runs before this class's own members
  // exist. That is why resourcesDir_ is static; as an ordinary member it would be used before it
  // was constructed.
  GameManagerTest() : GameTest(popupResources(resourcesDir_)) {
    PopupProbe::created = 0;
    // Fetched once the base has attached the world, since Instance() throws without one. The
    // manager survives scene changes, so the pointer stays good until a test destroys its object.
    gm = &GameManager::Instance();
  }
  // Tests run a frame before counting, so that popups already removed by a state change are gone
  // from the world.
  std::vector<engine::SceneObject*> popups() { return world().findAllWithTag("Popup"); }

  static inline TempDir resourcesDir_;
  GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, FirstChangeLoadsProgressOnceBeforeTheNewPopupAppears) {
  // With dataSaved set, the first ChangeState reads progress from the store. Without it the first
  // change goes the other way and saves what memory holds, as the first launch test shows.
  prefs().setBool("dataSaved", true);
  prefs().setInt("totalCoins", 4242);
  // SetGameState loads nothing: the coins keep their initial 1000 and gameLaunch still waits for
  // the first real change.
  gm->SetGameState(GameState::MAINMENU);  // records only
  EXPECT_EQ(UserPrefs::totalCoins, 1000);
  EXPECT_TRUE(gm->gameLaunch);

  gm->ChangeState(GameState::LEVELCOMPLETE);
  EXPECT_FALSE(gm->gameLaunch);
  EXPECT_EQ(UserPrefs::totalCoins, 4242);
  // The popup saw the new state, the loaded progress and the scheduled Mute: steps 3, 4 and 5
  // ran before the router's step 6.
  EXPECT_EQ(PopupProbe::created, 1);
  EXPECT_EQ(PopupProbe::seenState, GameState::LEVELCOMPLETE);
  EXPECT_EQ(PopupProbe::seenCoins, 4242);
  EXPECT_TRUE(PopupProbe::muteWasScheduled);

  // The store is altered behind the manager's back. A second load would bring the coins down to 1.
  prefs().setInt("totalCoins", 1);
  gm->ChangeState(GameState::GAMEPLAY);
  EXPECT_EQ(UserPrefs::totalCoins, 4242) << "progress is loaded only once";
}

TEST_F(GameManagerTest, ChangeStateRecordsThePreviousStateAndCPCategoryReadsAsGameplay) {
  gm->ChangeState(GameState::MAINMENU);
  gm->ChangeState(GameState::LEVELSELECTIONMENU);
  EXPECT_EQ(gm->previousGameState, GameState::MAINMENU);
  EXPECT_EQ(gm->currentGameState, GameState::LEVELSELECTIONMENU);

  // Closing twice alternates between the two states.
  gm->ChangeState(gm->previousGameState);
  EXPECT_EQ(gm->currentGameState, GameState::MAINMENU);
  // The call is given the very member it overwrites, so the target has to be taken before
  // previousGameState is written.
  gm->ChangeState(gm->previousGameState);
  EXPECT_EQ(gm->currentGameState, GameState::LEVELSELECTIONMENU);

  // Leaving CPCategory records GAMEPLAY as the previous state, so closing a later popup cannot
  // lead back into CPCategory. Both ways of changing state must do this, hence the second round
  // with SetGameState.
  gm->SetCurrentGameState(GameState::CPCategory);
  gm->ChangeState(GameState::MAINMENU);
  EXPECT_EQ(gm->previousGameState, GameState::GAMEPLAY);
  gm->SetCurrentGameState(GameState::CPCategory);
  gm->SetGameState(GameState::PAUSED);
  EXPECT_EQ(gm->previousGameState, GameState::GAMEPLAY);
}

TEST_F(GameManagerTest, PopupsFollowTheState) {
  gm->ChangeState(GameState::PAUSED);
  h().frame();
  ASSERT_EQ(popups().size(), 1u);
  EXPECT_EQ(popups()[0]->name(), "PauseMenu(Clone)");
  EXPECT_EQ(gm->currentSoundState, SoundState::MUTESOUND) << "the pause popup silences the music";

  // The same state again re-creates its popup.
  gm->ChangeState(GameState::PAUSED);
  // The old popup and its replacement overlap until the frame ends; afterwards one is left, and
  // the count of 2 proves that it is a new object.
  h().frame();
  EXPECT_EQ(popups().size(), 1u);
  EXPECT_EQ(PopupProbe::created, 2);
  // Repeating a state makes it its own predecessor, so going back from here would lead to PAUSED
  // again.
  EXPECT_EQ(gm->previousGameState, GameState::PAUSED);

  // A state without a popup removes the old one and shows nothing.
  gm->ChangeState(GameState::GAMEPLAY);
  h().frame();
  EXPECT_TRUE(popups().empty());
  // The router must also let go of its reference, not just remove the object from the world.
  EXPECT_FALSE(SubMenusManager::Instance().currentPopup);

  // Two changes in one frame leave no popup.
  gm->ChangeState(GameState::CRASHED);
  // The crash popup is created and dismissed before a frame has run, so removal must work on a
  // popup that has not yet lived through one.
  gm->ChangeState(GameState::GAMEPLAY);
  h().frame();
  EXPECT_TRUE(popups().empty());

  // A state whose popup has no template yet shows nothing and the next change has nothing to remove.
  gm->ChangeState(GameState::OUTOFCOINS);
  // OUTOFCOINS has no template in the test folder. The router must be left holding nothing, so
  // that the next change works as usual.
  EXPECT_FALSE(SubMenusManager::Instance().currentPopup);
  gm->ChangeState(GameState::EPISODEUNLOCK);
  h().frame();
  ASSERT_EQ(popups().size(), 1u);
  // EPISODEUNLOCK shows the same template as LOCKEDLEVELUNLOCK in the table below, so two states
  // share one popup.
  EXPECT_EQ(popups()[0]->name(), "UnlockLevelMenuNew(Clone)");
}

TEST_F(GameManagerTest, PopupTableNamesEveryPopupState) {
  // Only the mapping is tested, so the templates need not exist. An empty path means that the
  // state has no popup.
  struct Case {
    GameState state;
    std::string_view path;
  } cases[] = {
      {GameState::CRASHED, "MenusNew/SubMenusNew/LevelCrashMenuNew"},
      {GameState::LEVELSETTINGS, "MenusNew/LevelSettings"},
      {GameState::LOCKEDLEVELUNLOCK, "MenusNew/SubMenusNew/UnlockLevelMenuNew"},
      {GameState::CONFIRMCOLORUPGRADE, "MenusNew/SubMenusNew/VehicleUpgradeConfirmation"},
      {GameState::LEVELNOTUNLOCKED, "MenusNew/SubMenusNew/LevelNotUnLocked"},
      {GameState::LEVELOUTOFTIME, "MenusNew/SubMenusNew/LevelOutOfTime"},
      {GameState::CONFIRMTYRESUPGRADE, ""},
      {GameState::CONFIRMHANDLINGUPGRADE, ""},
      {GameState::MAINMENU, ""},
      {GameState::GAMEPLAYEXIT, ""},
  };
  for (auto& c : cases) EXPECT_EQ(SubMenusManager::PopupPath(c.state), c.path) << toString(c.state);
}

TEST_F(GameManagerTest, ResultStatesScheduleMuteAndALaterChangeDoesNotCancelIt) {
  gm->ChangeState(GameState::CRASHED);
  EXPECT_TRUE(gm->isScheduled("Mute"));
  gm->ChangeState(GameState::GAMEPLAY);
  EXPECT_TRUE(gm->isScheduled("Mute"));
  // 1.8 seconds is enough for the delayed Mute to run. By then its popup is gone, and the loop
  // below makes sure that this causes no error line.
  h().seconds(1.8);
  EXPECT_FALSE(gm->isScheduled("Mute"));
  for (auto& e : h().log().entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST_F(GameManagerTest, LeavingALevelWithSoundOffLoadsTheMenusWithoutMusic) {
  // The manager has to be in a gameplay scene first, so that the change to the menus is a real
  // scene switch.
  ASSERT_TRUE(h().scenes().loadSceneNow("GamePlayScene"));
  UserPrefs::isSound = false;
  gm->ChangeState(GameState::GAMEPLAYEXIT);
  // This overload takes a sound state along with the game state. The previous state must still be
  // recorded as GAMEPLAYEXIT.
  gm->ChangeState(SoundState::BUTTONCLICKSOUND, GameState::MAINMENU);
  EXPECT_FALSE(h().logged("Menu Sound"));
  EXPECT_EQ(gm->previousGameState, GameState::GAMEPLAYEXIT);
  EXPECT_EQ(gm->currentGameState, GameState::MAINMENU);
  EXPECT_EQ(h().scenes().activeSceneName(), "GamePlayScene") << "the switch comes after the frame";
  // Scene switches wait for the end of a frame, so code that runs after ChangeState in the same
  // frame still finds the old scene.
  h().frame();
  EXPECT_EQ(h().scenes().activeSceneName(), "MenusScene");
  EXPECT_EQ(&GameManager::Instance(), gm) << "the manager survives the scene change";

  UserPrefs::isSound = true;
  // The same exit with sound on starts the menu music. The count covers the whole test, so exactly
  // 1 also confirms that the silent exit logged none.
  gm->ChangeState(GameState::GAMEPLAYEXIT);
  EXPECT_EQ(h().loggedCount("Menu Sound"), 1u);
}

// Coin sums are saved and stop at 0 and at the ceiling instead of wrapping round.
TEST_F(GameManagerTest, CoinsAreSavedAndSumsSaturate) {
  UserPrefs::totalCoins = 300;
  gm->AddCoins(150);
  EXPECT_EQ(UserPrefs::totalCoins, 450);
  EXPECT_EQ(UserPrefs::coinsCollected, 150);
  // 450 minus 500 would be -50 and is held at 0. coinsCollected counts what came in, so spending
  // leaves it at 150.
  gm->SubtractCoins(500);
  EXPECT_EQ(UserPrefs::totalCoins, 0);
  EXPECT_EQ(UserPrefs::coinsCollected, 150);
  // The fallback of -1 tells a saved 0 from a key that was never written.
  EXPECT_EQ(reopenPrefs()->getInt("totalCoins", -1), 0);
  EXPECT_EQ(reopenPrefs()->getInt("coinsCollected", 0), 150);

  UserPrefs::totalCoins = std::numeric_limits<int>::max();
  UserPrefs::coinsCollected = std::numeric_limits<int>::max();
  // The true sum does not fit in an int, so the limit has to be applied without first adding in
  // int arithmetic.
  gm->AddCoins(std::numeric_limits<int>::max());
  EXPECT_EQ(UserPrefs::totalCoins, UserPrefs::kMaxCoins);
  EXPECT_EQ(UserPrefs::coinsCollected, UserPrefs::kMaxCoins);
  // Subtracting the lowest int means adding a number that an int cannot hold; negating it first
  // would overflow. The result stays at the ceiling.
  gm->SubtractCoins(std::numeric_limits<int>::min());
  EXPECT_EQ(UserPrefs::totalCoins, UserPrefs::kMaxCoins);
  // The rewarded video adds the same way, and a level unlock stops at "every level done".
  gm->ChangeState(GameState::LEVELSELECTIONMENU);
  // The video result closes the asking popup by going back to the previous state, so the tests
  // enter a menu state before the popup's state.
  gm->ChangeState(GameState::FREECOINS);
  gm->UpdateRewardedAdStatus(RewardedAdsStatus::FINISHED);
  EXPECT_EQ(UserPrefs::totalCoins, UserPrefs::kMaxCoins);
  // The entry starts at its highest value, so one more rewarded unlock must leave it there.
  UserPrefs::unlockLevelsArrays[0] = UserPrefs::maxUnlock();
  gm->ChangeState(GameState::LOCKEDLEVELUNLOCK);
  gm->UpdateRewardedAdStatus(RewardedAdsStatus::FINISHED);
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], UserPrefs::maxUnlock());
}

TEST_F(GameManagerTest, AddTimeReplacesTheHudClock) {
  gm->AddTime(50);  // no HUD: nothing happens
  auto& hud = world().createObject("HUD").addComponent<HUDMenuEventListner>();
  // The clock starts at 3, so a result of 50 and not 53 shows that the time is replaced, not added
  // to.
  hud.time = 3;
  gm->AddTime(50);
  EXPECT_EQ(hud.time, 50.0f);
}

// One video result and all it should leave behind: coins, the unlocked level of each episode, the
// open modes and the event sent. Each case starts from the initial values, so a field that differs
// from them is the reward.
struct VideoCase {
  const char* name;
  GameState askingState;
  RewardedAdsStatus status;
  GAME_MODE mode;
  int coins;
  std::array<int, 3> levels;
  std::array<bool, 4> modes;
  const char* event;  // "" for none
};
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }  // readable in test listings

class RewardedVideoTest : public GameManagerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(RewardedVideoTest, RewardsByTheAskingStateThenClosesThePopup) {
  const VideoCase& c = GetParam();
  // This is the screen under the popup, and the state each result must return to, whatever the
  // status.
  gm->ChangeState(GameState::LEVELSELECTIONMENU);
  gm->ChangeState(c.askingState);
  // A class-wide value that says which mode the player asked to unlock; it decides the reward only
  // in the UNLOCKMODES cases.
  UnlockModesEventListner::mode = c.mode;
  // Drops events sent by the two state changes, so the list compared below holds only those of the
  // video result.
  DesignEventRecorder::clear();
  gm->UpdateRewardedAdStatus(c.status);

  EXPECT_EQ(UserPrefs::totalCoins, c.coins);
  // Coins from a video go into the total alone: FreeCoins ends at 1000 + 400 = 1400 with nothing
  // counted as collected.
  EXPECT_EQ(UserPrefs::coinsCollected, 0);
  EXPECT_EQ(UserPrefs::unlockLevelsArrays, c.levels);
  EXPECT_EQ(UserPrefs::modesUnlockArray, c.modes);
  EXPECT_EQ(gm->currentGameState, GameState::LEVELSELECTIONMENU) << "the asking popup closed";
  // An empty string in the case stands for no event, so the whole list is compared and an extra
  // event would fail too.
  std::vector<std::string> expected;
  if (*c.event) expected.push_back(c.event);
  EXPECT_EQ(DesignEventRecorder::recent(), expected);
  // A finished video must be saved at once, even in cases where the coin total has not changed.
  if (c.status == RewardedAdsStatus::FINISHED) {
    EXPECT_EQ(reopenPrefs()->getInt("totalCoins", 0), c.coins);
  }
}

// The starting progress: level 1 open in each of the three episodes, and only the first mode open.
const std::array<int, 3> kLevels = {1, 1, 1};
const std::array<bool, 4> kModes = {true, false, false, false};

// A finished video sends the Success event whether or not its state has a reward, as NoRewardState
// shows. Skipped and loaded send none, a failure sends its own, and all of them close the popup.
// LockedLevel raises only the first entry, from 1 to 2, because the current episode is 1.
INSTANTIATE_TEST_SUITE_P(
    Results, RewardedVideoTest,
    ::testing::Values(VideoCase{"FreeCoins", GameState::FREECOINS, RewardedAdsStatus::FINISHED, GAME_MODE::NORMAL, 1400,
                                kLevels, kModes, "RewardedVideos:Success"},
                      VideoCase{"LockedLevel",
                                GameState::LOCKEDLEVELUNLOCK,
                                RewardedAdsStatus::FINISHED,
                                GAME_MODE::NORMAL,
                                1000,
                                {2, 1, 1},
                                kModes,
                                "RewardedVideos:Success"},
                      VideoCase{"Kids",
                                GameState::UNLOCKMODES,
                                RewardedAdsStatus::FINISHED,
                                GAME_MODE::KIDS,
                                1000,
                                kLevels,
                                {true, true, false, false},
                                "RewardedVideos:Success"},
                      VideoCase{"Fun",
                                GameState::UNLOCKMODES,
                                RewardedAdsStatus::FINISHED,
                                GAME_MODE::FUN,
                                1000,
                                kLevels,
                                {true, false, true, false},
                                "RewardedVideos:Success"},
                      VideoCase{"Invincible",
                                GameState::UNLOCKMODES,
                                RewardedAdsStatus::FINISHED,
                                GAME_MODE::INVINCIBLE,
                                1000,
                                kLevels,
                                {true, false, false, true},
                                "RewardedVideos:Success"},
                      // Free shares Kids' flag: the video the Free popup offers opens both.
                      VideoCase{"Free",
                                GameState::UNLOCKMODES,
                                RewardedAdsStatus::FINISHED,
                                GAME_MODE::FREE,
                                1000,
                                kLevels,
                                {true, true, false, false},
                                "RewardedVideos:Success"},
                      VideoCase{"NoRewardState", GameState::OUTOFCOINS, RewardedAdsStatus::FINISHED, GAME_MODE::NORMAL,
                                1000, kLevels, kModes, "RewardedVideos:Success"},
                      VideoCase{"Skipped", GameState::FREECOINS, RewardedAdsStatus::SKIPPED, GAME_MODE::NORMAL, 1000,
                                kLevels, kModes, ""},
                      VideoCase{"Loaded", GameState::FREECOINS, RewardedAdsStatus::LOADED, GAME_MODE::NORMAL, 1000,
                                kLevels, kModes, ""},
                      VideoCase{"Failed", GameState::FREECOINS, RewardedAdsStatus::FAILED, GAME_MODE::NORMAL, 1000,
                                kLevels, kModes, "RewardedVideos:Failed"}));

// Gameplay has no asking popup to close, so going back to the previous state would throw the
// player out of the level. The failure shows a notice instead and leaves the state alone.
TEST_F(GameManagerTest, AFailedVideoDuringGameplayShowsTheNoticeAndKeepsTheState) {
  gm->ChangeState(GameState::GAMEPLAY);
  gm->UpdateRewardedAdStatus(RewardedAdsStatus::FAILED);
  EXPECT_EQ(gm->currentGameState, GameState::GAMEPLAY);
  EXPECT_NE(h().find("NoVideoAvailable(Clone)"), nullptr);
  // A finished video in gameplay gives nothing and changes nothing.
  gm->UpdateRewardedAdStatus(RewardedAdsStatus::FINISHED);
  EXPECT_EQ(UserPrefs::totalCoins, 1000);
  EXPECT_EQ(gm->currentGameState, GameState::GAMEPLAY);
}

// A level unlock asked for in an episode the table does not have changes no array entry.
TEST_F(GameManagerTest, ALevelUnlockForAnEpisodeOutsideTheTableIsRefused) {
  gm->ChangeState(GameState::LEVELSELECTIONMENU);
  gm->ChangeState(GameState::LOCKEDLEVELUNLOCK);
  // Episode 4 becomes index 3, one past the last of the three entries. The unlock is refused and
  // logged, and not moved to the nearest entry as the reads in Constants are; the popup still
  // closes.
  UserPrefs::currentEpisode = 4;
  gm->UpdateRewardedAdStatus(RewardedAdsStatus::FINISHED);
  EXPECT_EQ(UserPrefs::unlockLevelsArrays, kLevels);
  EXPECT_TRUE(h().logged("UserPrefs.unlockLevelsArrays (rewarded level unlock): index 3 is outside 0..2"));
  EXPECT_EQ(gm->currentGameState, GameState::LEVELSELECTIONMENU);
}

TEST_F(GameManagerTest, FirstLaunchEventIsSentOnceAndTheFlagSavedLater) {
  // Set after the fixture's reset and before the manager's first frame, which is when the event is
  // sent.
  UserPrefs::isAppFirstLaunch = true;
  h().frame();  // GameManager's first frame
  EXPECT_EQ(DesignEventRecorder::recent(), std::vector<std::string>{"GameLaunch:Splash"});
  EXPECT_FALSE(UserPrefs::isAppFirstLaunch);
  // The store holds no saved progress here, so this first change writes memory to it, including
  // the flag that the frame has already cleared.
  gm->ChangeState(GameState::MAINMENU);  // first launch: the load saves what memory holds
  // The fallback is true, so a flag that was never saved would fail the check.
  EXPECT_FALSE(reopenPrefs()->getBool("isAppFirstLaunch", true));
}

TEST_F(GameManagerTest, BindingsWithNumbersThatNameNoStateAreRefused) {
  // The registry calls methods by name with a plain number, the way bindings in the data do, so a
  // number that matches no enumerator can get this far.
  auto& reg = engine::types();
  EXPECT_TRUE(reg.invoke(*gm, "ChangeState", 44));
  EXPECT_EQ(gm->currentGameState, GameState::LEVELSELECTIONMENU);
  // invoke still returns true because the method was found and called. The refusal happens inside
  // it and shows only in the log and in the unchanged state.
  EXPECT_TRUE(reg.invoke(*gm, "ChangeState", 11));
  EXPECT_EQ(gm->currentGameState, GameState::LEVELSELECTIONMENU);
  EXPECT_TRUE(h().logged("11 names no game state"));
  EXPECT_TRUE(reg.invoke(*gm, "UpdateRewardedAdStatus", 9));
  EXPECT_TRUE(h().logged("9 names no status"));
}

TEST_F(GameManagerTest, InstanceMakesOneHiddenKeptObjectAndTheFirstRegisteredStays) {
  // The fixture's call to Instance() made this object. It belongs to the persistent scene, which
  // is what carries the manager through scene loads.
  engine::SceneObject& holder = gm->object();
  EXPECT_TRUE(holder.hiddenFromTree);
  EXPECT_TRUE(holder.activeInHierarchy());
  EXPECT_EQ(holder.scene(), &world().persistentScene());
  EXPECT_EQ(&GameManager::Instance(), gm);

  auto& second = world().createObject("Second").addComponent<GameManager>();
  // The frame gives the second manager the chance to register. It must not take the first one's
  // place.
  h().frame();
  EXPECT_EQ(&GameManager::Instance(), gm);
  EXPECT_NE(&second, gm);

  // Once the first is gone, the one found in the scenes takes over.
  world().destroy(&holder);
  // Destruction is complete only after a frame. Instance() then has to find the remaining manager
  // and not create a third.
  h().frame();
  EXPECT_EQ(&GameManager::Instance(), &second);
}

TEST(GameManagerAlone, InstanceWithoutAWorldFailsLoudly) {
  // There is no fixture here, and a world left attached by an earlier test would let Instance()
  // succeed.
  GameWorld::detach();
  // Without a world there is nowhere to put the manager's object, so the call throws and callers
  // never get a reference to nothing. Another manager is used to show that this comes from the
  // shared singleton base.
  EXPECT_THROW(GAManager::Instance(), std::runtime_error);
}

}  // namespace
