// The pause and result screens as a player walks them: pause and resume by the back key and on
// focus loss, restart and exit, completing a level with its reward and the rate-us popup, the
// share notice, time-up to the failed screen, revive with bought time, skip, and bad input
// (double taps, the back key on a result screen), and slips capping the rating.
#include "ResultFixture.h"
#include "core/Slips.h"
#include "engine/audio/AudioSystem.h"
#include "hud/LevelCrashMenuLocalize.h"
#include "menus/SubMenusManager.h"

namespace {

// The result screens are found by name as root objects; "(Clone)" is the ending that copies of a
// template get.
constexpr const char* kPause = "PauseMenu(Clone)";
constexpr const char* kComplete = "LevelComplete(Clone)";
constexpr const char* kFailed = "LevelCrashMenuNew(Clone)";
constexpr const char* kOutOfTime = "LevelOutOfTime(Clone)";

// Path of a control on a result screen: in(kPause, "Resume") is "PauseMenu(Clone)/Panel/Resume".
std::string in(const char* root, const char* path) { return std::string(root) + "/Panel/" + path; }

TEST_F(ResultTest, BackKeyAndFocusLossPauseAndResumeTheOperation) {
  toOperation();
  back();
  EXPECT_EQ(state(), GameState::PAUSED);
  EXPECT_EQ(world().timeScale(), 0);
  EXPECT_EQ(count(kPause), 1);
  ui().tap(in(kPause, "Resume"));
  h().frame();
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  EXPECT_EQ(world().timeScale(), 1);
  EXPECT_EQ(count(kPause), 0);

  // Leaving the window pauses exactly like the back key, once; the back key then resumes.
  world().input().loseFocus();
  h().frame();
  EXPECT_EQ(state(), GameState::PAUSED);
  EXPECT_EQ(world().timeScale(), 0);
  // Losing focus a second time must not act like a second back key, which would resume the game.
  world().input().loseFocus();
  h().frame();
  EXPECT_EQ(state(), GameState::PAUSED) << "a paused game stays paused";
  EXPECT_EQ(count(kPause), 1);
  back();
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  EXPECT_EQ(world().timeScale(), 1);
  EXPECT_EQ(count(kPause), 0);
}

TEST_F(ResultTest, FocusLossOutsideAnOperationChangesNothing) {
  // The main menu is not an operation, so losing focus must neither pause nor stop time there.
  toMainMenu();
  world().input().loseFocus();
  h().frame();
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_EQ(world().timeScale(), 1);
}

TEST_F(ResultTest, RestartReloadsTheLevelOnceAndExitLeavesForTheMainMenu) {
  toOperation();
  back();
  doubleTap(in(kPause, "Restart"));
  EXPECT_EQ(state(), GameState::LOADING);
  // The pause had set the scale to 0; it has to be back at 1 by now, or the reloaded level would
  // start with time standing still.
  EXPECT_EQ(world().timeScale(), 1);
  EXPECT_EQ(count("**/Loading(Clone)"), 1) << "one loading screen for a double tap";
  // Waits for the loading screen to go as well as for the state, since a tap before that could
  // land on it.
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && !shown("**/Loading(Clone)"); }, 600));
  // The old copy of the level has to be gone, leaving just the reloaded one.
  EXPECT_EQ(count("Level1(Clone)"), 1);
  EXPECT_FALSE(LevelManager::Instance().isLevelFinished);

  // Makes sure the reloaded level has a timer display, creating the HUD registry again if it went
  // with the old level.
  startClock(240);
  back();
  ui().tap(in(kPause, "Exit"));
  h().frames(2);
  EXPECT_EQ(scene(), "MenusScene");
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_EQ(world().timeScale(), 1);
  EXPECT_EQ(count("**/MainMenu(Clone)"), 1);
}

TEST_F(ResultTest, CompletingLevelOnePaysOnceAndContinueOpensLevelTwo) {
  toOperation();
  LevelManager::Instance().levelCompleted();
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 2);
  // A new player starts with 1000 coins and level 1 pays 300.
  EXPECT_EQ(UserPrefs::totalCoins, 1300);
  // Reads the saved preferences afresh, so this shows that the reward was written and not only
  // held in memory.
  EXPECT_EQ(reopenPrefs()->getInt("totalCoins", 0), 1300);
  EXPECT_EQ(events("LevelComplete:Level1:NameLegCutWound"), 1);
  EXPECT_EQ(text(in(kComplete, "Won/Amount")), "+300");
  EXPECT_EQ(text(in(kComplete, "Balance/Amount")), "1,300");
  EXPECT_FALSE(shown("RateUs(Clone)")) << "one finished level is not enough to ask";

  back();  // the back key does nothing on a result screen
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_EQ(count(kComplete), 1);

  // Share leads to a notice and back, without a second reward.
  ui().tap(in(kComplete, "Share"));
  h().frame();
  // The complete screen is taken down for the notice and built again afterwards. Building it must
  // not pay, unlock or log a second time, and it must still show the "+300" won.
  EXPECT_EQ(count(kComplete), 0);
  ASSERT_TRUE(shown("ShareNotice(Clone)"));
  ui().tap("ShareNotice(Clone)/Panel/Close");
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_EQ(count(kComplete), 1);
  EXPECT_FALSE(shown("ShareNotice(Clone)"));
  EXPECT_EQ(UserPrefs::totalCoins, 1300);
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 2);
  EXPECT_EQ(events("LevelComplete:Level1:NameLegCutWound"), 1);
  EXPECT_EQ(text(in(kComplete, "Won/Amount")), "+300");

  doubleTap(in(kComplete, "Continue"));
  h().frames(2);
  EXPECT_EQ(scene(), "MenusScene");
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
  EXPECT_EQ(UserPrefs::currentLevel, 2) << "advanced once for a double tap";
  EXPECT_EQ(LevelSelectionMenuListnerNew::CurrentLevelClicked, 2);
  // The lock is looked up with inactive objects included, because on an opened level it is hidden.
  EXPECT_FALSE(h().require("**/Pages/Page1/2/Lock", true).activeSelf());
  EXPECT_EQ(UserPrefs::totalCoins, 1300);
}

// The clock at completion gives the rating; the stars fill one by one; a replay keeps the best and
// pays the level's coins as any completion does, never more for a better rating.
TEST_F(ResultTest, TheRatingFillsStarByStarAndTheBestIsKeptOnReplay) {
  // Counts the filled stars on show; they are separate images, Star1Filled to Star3Filled.
  auto filled = [&] {
    int n = 0;
    for (int i = 1; i <= 3; ++i) n += shown(in(kComplete, ("Stars/Star" + std::to_string(i) + "Filled").c_str()));
    return n;
  };
  toOperation(65);  // two stars: 60 s or more left
  LevelManager::Instance().levelCompleted();
  h().frame();
  EXPECT_EQ(filled(), 0) << "the stars fill after the screen shows";
  // The first star is up by 0.6 s and the second by 1.05 s. The further 2 s show that the third
  // stays empty, not merely late.
  h().seconds(0.6);
  EXPECT_EQ(filled(), 1);
  h().seconds(0.45);
  EXPECT_EQ(filled(), 2);
  h().seconds(2);
  EXPECT_EQ(filled(), 2);
  // The array counts from 0, so level 1 is at index 0, and the saved key ends in 0 as well.
  EXPECT_EQ(UserPrefs::starsAgainstLevel[0], 2);
  EXPECT_EQ(reopenPrefs()->getInt("starsAgainstLevel0", 0), 2);
  EXPECT_EQ(UserPrefs::totalCoins, 1300);

  // Replays the level from its complete screen with a chosen clock. A failed ASSERT in here leaves
  // only the lambda, not the test.
  auto replay = [&](float seconds) {
    ui().tap(in(kComplete, "Retry"));
    ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && !shown("**/Loading(Clone)"); }, 60 * 10));
    startClock(seconds);
  };
  replay(30);  // one star this time
  LevelManager::Instance().levelCompleted();
  h().seconds(3);
  EXPECT_EQ(filled(), 1);
  EXPECT_EQ(UserPrefs::starsAgainstLevel[0], 2) << "never lowered";

  // 200 s left earns the third star, which raises the stored best from 2 to 3.
  replay(200);
  LevelManager::Instance().levelCompleted();
  h().seconds(3);
  EXPECT_EQ(filled(), 3);
  EXPECT_EQ(UserPrefs::starsAgainstLevel[0], 3);
  EXPECT_EQ(UserPrefs::totalCoins, 1300 + 300 + 300) << "each completion pays the level's coins, no more";

  ui().tap(in(kComplete, "Continue"));
  h().frames(2);
  ASSERT_EQ(state(), GameState::LEVELSELECTIONMENU);
  EXPECT_TRUE(shown("**/Pages/Page1/1/Rating"));
  EXPECT_FALSE(shown("**/Pages/Page1/2/Rating")) << "not finished yet";
  EXPECT_EQ(h().require("**/Pages/Page1/1/Rating/Star3").getComponent<engine::Image>()->sprite.path,
            "art/ui/star_filled");
}

TEST_F(ResultTest, SlipsCapTheRatingAndTheScreenCountsThem) {
  toOperation(200);  // three stars by the clock
  // Recorded once the operation is running. The clock allows three stars and two slips allow two;
  // the lower number is shown and stored.
  Slips::record(SlipKind::WrongInstrument);
  Slips::record(SlipKind::MissedTarget);
  LevelManager::Instance().levelCompleted();
  h().seconds(3);
  EXPECT_TRUE(shown(in(kComplete, "Stars/Star2Filled")));
  EXPECT_FALSE(shown(in(kComplete, "Stars/Star3Filled"))) << "two slips allow two stars";
  EXPECT_EQ(UserPrefs::starsAgainstLevel[0], 2);
  EXPECT_EQ(h().require(in(kComplete, "Slips/Text")).getComponent<engine::Text>()->text, "Slips: 2");
}

TEST_F(ResultTest, TheSecondFinishedLevelAsksForARatingOverTheScreenOnce) {
  toOperation();
  LevelManager::Instance().levelCompleted();
  h().frame();
  ui().tap(in(kComplete, "Continue"));
  h().frames(2);
  // Continue has already led to level selection with level 2 chosen, so this only has to press
  // Play.
  toOperation();
  EXPECT_EQ(UserPrefs::currentLevel, 2);
  LevelManager::Instance().levelCompleted();
  h().frame();
  ASSERT_TRUE(shown("RateUs(Clone)"));
  EXPECT_EQ(count(kComplete), 1);
  // 1000 at the start, 300 for level 1 and 400 for level 2.
  EXPECT_EQ(UserPrefs::totalCoins, 1700);

  // Picking star 3 fills stars 1 to 3 and settles the answer; the popup stays a moment longer, so
  // Later can still be tapped but must not count.
  ui().tap("RateUs(Clone)/Panel/Stars/Star3");
  ui().tap("RateUs(Clone)/Panel/LaterClicked");  // taken while the rating is under way: ignored
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    auto* star = h().require("RateUs(Clone)/Panel/Stars/Star" + std::to_string(i)).getComponent<engine::Image>();
    EXPECT_EQ(star->sprite.path, i <= 3 ? "art/ui/star_filled" : "art/ui/star_empty");
  }
  // By 0.6 s the popup has closed by itself, back to the complete screen it lay over.
  h().seconds(0.6);
  EXPECT_FALSE(shown("RateUs(Clone)"));
  EXPECT_TRUE(UserPrefs::isRatesUS);
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_EQ(count(kComplete), 1);
  EXPECT_EQ(UserPrefs::totalCoins, 1700) << "no second reward on the way back";
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 3);
  EXPECT_EQ(events("LevelComplete:Level2:NameGlassRemoval"), 1);
}

// The back key closes what sits over the level complete screen, and only that.
TEST_F(ResultTest, BackKeyClosesTheShareNoticeAndTheRatingQuestion) {
  toOperation();
  LevelManager::Instance().levelCompleted();
  h().frame();
  ui().tap(in(kComplete, "Share"));
  h().frame();
  ASSERT_TRUE(shown("ShareNotice(Clone)"));
  back();
  EXPECT_FALSE(shown("ShareNotice(Clone)"));
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_EQ(count(kComplete), 1);
  EXPECT_EQ(UserPrefs::totalCoins, 1300);

  // On to level 2, because the rating question comes only with the second finished level.
  ui().tap(in(kComplete, "Continue"));
  h().frames(2);
  toOperation();
  LevelManager::Instance().levelCompleted();
  h().frame();
  ASSERT_TRUE(shown("RateUs(Clone)"));
  back();
  EXPECT_FALSE(shown("RateUs(Clone)"));
  EXPECT_FALSE(UserPrefs::isRatesUS) << "put off, not answered";
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_EQ(count(kComplete), 1);
  // With the popup gone this press reaches the complete screen, which ignores the back key.
  back();
  EXPECT_EQ(count(kComplete), 1) << "the result screen itself stays";
  EXPECT_EQ(UserPrefs::totalCoins, 1700);
}

TEST_F(ResultTest, TimeUpOpensTheFailedScreenAndRetryStartsAFreshLevel) {
  toOperation();
  timeUp();
  EXPECT_EQ(count(kFailed), 1);
  // Revive is offered because the clock ran out; a level that failed by itself does not get it.
  EXPECT_TRUE(shown(in(kFailed, "Revive")));
  EXPECT_EQ(events("LevelFailed:Level1:NameLegCutWound"), 1);
  back();
  EXPECT_EQ(state(), GameState::CRASHED);
  doubleTap(in(kFailed, "Retry"));
  EXPECT_EQ(count("**/Loading(Clone)"), 1);
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && !shown("**/Loading(Clone)"); }, 600));
  EXPECT_EQ(count("Level1(Clone)"), 1);
  EXPECT_EQ(count(kFailed), 0);
  EXPECT_FALSE(LevelManager::Instance().isLevelFinished);
}

TEST_F(ResultTest, AnOperationThatFailedItselfOffersNoRevive) {
  toOperation();
  // Fails the level directly while its clock still has time, so there is no time to buy back.
  LevelManager::Instance().levelFailed();
  h().frame();
  EXPECT_EQ(state(), GameState::CRASHED);
  EXPECT_FALSE(shown(in(kFailed, "Revive")));
  LevelCrashMenuLocalize* screen = h().require(kFailed).getComponent<LevelCrashMenuLocalize>();
  // Hiding the button is not enough: the method itself has to refuse when the level did not run
  // out of time.
  screen->btnRevive();  // a call from data is refused too
  EXPECT_EQ(state(), GameState::CRASHED);
}

TEST_F(ResultTest, ReviveBuysTimeOnlyWithMoreCoinsThanThePriceAndTheClockRunsAgain) {
  UserPrefs::isSound = true;
  toOperation();
  // Set after the operation starts, because the game's first state change loads the saved progress
  // over it. 150 is exactly the price, and the offer needs more than that.
  UserPrefs::totalCoins = 150;
  timeUp();
  ui().tap(in(kFailed, "Revive"));
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELOUTOFTIME);
  ASSERT_EQ(count(kOutOfTime), 1);
  EXPECT_EQ(count(kFailed), 0);
  EXPECT_FALSE(UserPrefs::isSound) << "silenced while the screen is up";

  ui().tap(in(kOutOfTime, "Offers/btnFuel25"));
  h().frame();
  // The refusal opens the out-of-coins screen and takes nothing; No leads back to the out-of-time
  // screen.
  EXPECT_EQ(state(), GameState::OUTOFCOINS);
  EXPECT_EQ(UserPrefs::totalCoins, 150);
  EXPECT_TRUE(UserPrefs::isSound) << "the screen that silenced it is gone";
  ui().tap("OutOfCoins(Clone)/Panel/No");
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELOUTOFTIME);
  EXPECT_EQ(count(kOutOfTime), 1);
  EXPECT_EQ(count("OutOfCoins(Clone)"), 0);

  // One coin above the price is the smallest sum that buys, and it leaves 1. A second payment
  // would show as a different balance.
  UserPrefs::totalCoins = 151;
  doubleTap(in(kOutOfTime, "Offers/btnFuel25"));
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  EXPECT_EQ(UserPrefs::totalCoins, 1) << "paid once for a double tap";
  EXPECT_EQ(events("CoinCons:LevelTimeUp:Boost:tb150:Lvl#1"), 1);
  EXPECT_TRUE(UserPrefs::isSound);
  EXPECT_EQ(world().findObjectOfType<HUDMenuEventListner>()->time, 20);
  EXPECT_FALSE(timer().stop);
  // 20 s bought less 1.2 s leaves 18.8 s, which the clock rounds to 19.
  h().seconds(1.2);
  EXPECT_EQ(timer().timerText->text, " 00:19");

  // The revived level can still be completed.
  LevelManager::Instance().levelCompleted();
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
}

TEST_F(ResultTest, SkipOnTheOutOfTimeScreenCostsFiveHundredCoins) {
  // One coin below the price and exactly the price: unlike Revive, the skip can be bought with
  // just enough.
  for (int coins : {499, 500}) {
    SCOPED_TRACE(coins);
    if (coins == 500) toLevelSelection();
    toOperation();
    UserPrefs::totalCoins = coins;
    timeUp();
    ui().tap(in(kFailed, "Revive"));
    h().frame();
    ui().tap(in(kOutOfTime, "Skip"));
    h().frame();
    // Skip on the out-of-time screen only opens a screen of its own; the coins are taken by the
    // Skip button there.
    EXPECT_EQ(state(), GameState::LEVELSKIP);
    ASSERT_NE(world().findWithTag("LevelSkip"), nullptr);
    // (A second tap after a paid skip would land on the next menu, so one tap there.)
    if (coins == 499)
      doubleTap("LevelSkip(Clone)/Panel/Skip");
    else
      ui().tap("LevelSkip(Clone)/Panel/Skip");
    h().frames(2);
    if (coins == 499) {
      EXPECT_EQ(UserPrefs::totalCoins, 499);
      EXPECT_TRUE(shown("LevelSkip(Clone)")) << "Skip does nothing without the coins";
      ui().tap("LevelSkip(Clone)/Panel/No");
      h().frame();
      EXPECT_EQ(state(), GameState::LEVELOUTOFTIME);
      EXPECT_FALSE(shown("LevelSkip(Clone)"));
      ui().tap(in(kOutOfTime, "Home"));
      h().frames(2);
      EXPECT_EQ(state(), GameState::MAINMENU);
      EXPECT_TRUE(UserPrefs::isSound) << "leaving the silenced screen gives the sound back";
    } else {
      EXPECT_EQ(UserPrefs::totalCoins, 0);
      EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 2);
      // The paid skip opens level 2 and makes it the current level, just as finishing level 1
      // would.
      EXPECT_EQ(UserPrefs::currentLevel, 2);
      EXPECT_EQ(scene(), "MenusScene");
      EXPECT_EQ(state(), GameState::VEHICLESELECTIONMENU);
    }
  }
}

// A finished game keeps every operation open through a skip, and a skip of an older level opens
// the one after it, saved. A skip of the last level opens nothing, so it costs nothing.
TEST_F(ResultTest, SkipOpensTheLevelAfterThePlayedOneAndClosesNone) {
  struct Case {
    int unlocked, played, unlockedAfter, levelAfter, coinsAfter;
  };
  // With 12 open and level 3 played, the count stays 12, level 4 comes next and 1000 - 500 = 500
  // coins are left. With 7 open, 7 must not drop to 4. Skipping level 11, the last, leaves the
  // level, the count and the 1000 coins as they were.
  for (const Case& c : {Case{12, 3, 12, 4, 500}, Case{7, 3, 7, 4, 500}, Case{11, 11, 11, 11, 1000}}) {
    SCOPED_TRACE(testing::Message() << c.unlocked << " open, level " << c.played);
    // Only the first case has to go to the main menu; the later ones are brought there by the back
    // key at the end of the loop.
    if (!shown("Managers/MainMenu(Clone)")) toMainMenu();
    UserPrefs::unlockLevelsArrays[0] = c.unlocked;
    UserPrefs::totalCoins = 1000;
    ui().tap("Managers/MainMenu(Clone)/Play");
    h().frame();
    // Levels 1 to 8 are on the first page and the rest on the second. With more than 8 open the
    // menu shows the second page, so for level 3 the test turns back and waits for the page to
    // settle.
    if (c.played <= 8 && c.unlocked > 8) {
      ui().tap("**/PageControls/LeftPanel");
      h().seconds(1);
    }
    // Level 3 is at Page1/3 and level 11 at Page2/11.
    ui().tap(std::string("Managers/LevelSelectionMenu(Clone)/Pages/Page") + (c.played <= 8 ? "1/" : "2/") +
             std::to_string(c.played));
    toOperation();
    ASSERT_EQ(UserPrefs::currentLevel, c.played);
    timeUp();
    ui().tap(in(kFailed, "Revive"));
    h().frame();
    ui().tap(in(kOutOfTime, "Skip"));
    h().frame();
    ui().tap("LevelSkip(Clone)/Panel/Skip");
    h().frames(2);
    EXPECT_EQ(state(), GameState::VEHICLESELECTIONMENU);
    EXPECT_EQ(UserPrefs::totalCoins, c.coinsAfter);
    EXPECT_EQ(UserPrefs::currentLevel, c.levelAfter);
    EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], c.unlockedAfter);
    EXPECT_EQ(reopenPrefs()->getInt("unlockLevelsArrays0", 0), c.unlockedAfter);
    // The default is true, so a missing entry fails as well: the value must have been saved as
    // false.
    EXPECT_FALSE(reopenPrefs()->getBool("episodeUnlockArray1", true)) << "no levels for a second episode";
    back();  // to the main menu for the next case
  }
}

// The second tap of a double tap lands on the screen the first one brought up, over its paid
// button: it buys nothing. A tap made once the screen is seen buys.
TEST_F(ResultTest, ADoubleTapBuysNothingOnTheScreenItBringsUp) {
  toOperation();
  timeUp();
  // There must be enough coins for both purchases, or an unchanged balance below would prove
  // nothing.
  ASSERT_EQ(UserPrefs::totalCoins, 1000);
  doubleTap(in(kFailed, "Revive"));
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELOUTOFTIME);
  EXPECT_EQ(UserPrefs::totalCoins, 1000) << "the 50 s offer under the second tap";
  EXPECT_EQ(events("CoinCons:LevelTimeUp:Boost:tb300:Lvl#1"), 0);

  // The same holds one screen further on: the second tap lands on the skip screen's own Skip
  // button.
  doubleTap(in(kOutOfTime, "Skip"));
  h().frames(2);
  EXPECT_EQ(state(), GameState::LEVELSKIP);
  EXPECT_TRUE(shown("LevelSkip(Clone)"));
  EXPECT_EQ(UserPrefs::totalCoins, 1000) << "the skip purchase under the second tap";
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 1);

  // The skip screen has been up for two frames, so this single tap counts and pays the 500.
  ui().tap("LevelSkip(Clone)/Panel/Skip");
  h().frames(2);
  EXPECT_EQ(UserPrefs::totalCoins, 500);
  EXPECT_EQ(UserPrefs::currentLevel, 2);
}

TEST_F(ResultTest, AfterTheLastLevelOnlyHomeShowsAndTheLevelStaysEleven) {
  toMainMenu();  // the first state change loads the progress; the unlock count comes after it
  UserPrefs::unlockLevelsArrays[0] = 11;
  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frame();
  toOperation();
  // Opening level selection with eleven levels open picks the newest one, so no level has to be
  // tapped first.
  ASSERT_EQ(UserPrefs::currentLevel, 11);
  LevelManager::Instance().levelCompleted();
  h().frame();
  // Level 11 pays 1400 on top of the 1000 at the start.
  EXPECT_EQ(UserPrefs::totalCoins, 1000 + 1400);
  // With no next level, both Continue and the usual Home are hidden, and the separate HomeOnly
  // button stands in for them.
  EXPECT_FALSE(shown(in(kComplete, "Continue")));
  EXPECT_FALSE(shown(in(kComplete, "Home")));
  ui().tap(in(kComplete, "HomeOnly"));
  h().frames(2);
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_EQ(UserPrefs::currentLevel, 11);
}

TEST_F(ResultTest, PlainNoticesCloseBackToTheScreenBefore) {
  toMainMenu();
  // Each of these states brings up a notice with the same Panel/Close button, so one loop covers
  // them.
  for (GameState s : {GameState::CONFIRMENGINEUPGRADE, GameState::VEHICLEUNLOCK, GameState::NEWVEHICLEUNLOCKED,
                      GameState::MODEUNLOCKED, GameState::LEVELNOTUNLOCKED}) {
    SCOPED_TRACE(static_cast<int>(s));
    gm().ChangeState(s);
    h().frame();
    // The notice is taken from the menu manager and not looked up by name, which works for each
    // state's notice alike.
    engine::SceneObject* notice = SubMenusManager::Instance().currentPopup.get();
    ASSERT_NE(notice, nullptr);
    ui().tap(*notice->findChild("Panel/Close"));
    h().frame();
    EXPECT_EQ(state(), GameState::MAINMENU);
    // The manager has to let go of the closed notice; otherwise the next pass could pick up the
    // old one.
    EXPECT_EQ(SubMenusManager::Instance().currentPopup.get(), nullptr);
  }
}

}  // namespace
