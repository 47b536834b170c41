// The level selection by progress: lock and done marks, the first page shown, paging, selecting
// and typing, and Play for the selected level. Also the episode rules of the episode menu.
#include "MenuFixture.h"
#include "menus/CarouselEventListenerNew.h"
#include "menus/LevelSelectionMenuManager.h"
#include "services/RewardedVideoAd.h"

namespace {

// Sets the saved progress, opens the level or episode menu in the running game, and checks what
// the player sees and can do. Progress lives in the UserPrefs statics, so each test writes it
// before the menu opens and reads it back after a purchase or a video. Menu objects are found by
// their paths in the scene and tapped like a player would, while the game state shows which screen
// is in charge. The level tests go in through the main menu; the episode tests set the state and
// have the menu manager build the screen.
constexpr const char* kLevels = "Managers/LevelSelectionMenu(Clone)";
// The first eight levels are on the first page and the others on the second: 8 gives Page1/8 and 9
// gives Page2/9.
std::string levelPath(int n) {
  return std::string(kLevels) + "/Pages/Page" + (n <= 8 ? "1/" : "2/") + std::to_string(n);
}

class LevelSelectionTest : public MenuTest {
 protected:
  // The level selection with `unlocked` levels open, from the main menu (made first if need be).
  void openWith(int unlocked) {
    // Written before the tap on Play, so that the screen opens with this progress.
    UserPrefs::unlockLevelsArrays[0] = unlocked;
    // The scene is loaded only when the main menu is not up, so a test that has gone Back can open
    // the levels again with other progress.
    if (!shown("Managers/MainMenu(Clone)")) toMainMenu();
    ui().tap("Managers/MainMenu(Clone)/Play");
    h().frame();
  }
  // The lookup includes inactive objects, and the mark's own flag is read, so the answer also
  // holds for levels on the page that is hidden.
  bool locked(int n) { return h().require(levelPath(n) + "/Lock", true).activeSelf(); }
  bool done(int n) { return h().require(levelPath(n) + "/Marks/Done", true).activeSelf(); }
  engine::Text& caseText() { return *h().require("**/Case/Text").getComponent<engine::Text>(); }
};

TEST_F(LevelSelectionTest, MarksAndFirstPageFollowTheUnlockedLevel) {
  struct Case {
    int unlocked, selected;
    const char* page;
  };
  // With 5 unlocked, levels 1 to 4 are done, 5 is open and 6 to 11 are locked. The value 12 lies
  // past the last level: all eleven are done and the selection stops at 11.
  for (const Case& c : {Case{5, 5, "Page1"}, Case{9, 9, "Page2"}, Case{12, 11, "Page2"}}) {
    SCOPED_TRACE(c.unlocked);
    openWith(c.unlocked);
    ASSERT_EQ(UserPrefs::unlockLevelsArrays[0], c.unlocked);
    EXPECT_EQ(LevelSelectionMenuListnerNew::CurrentLevelClicked, c.selected);
    for (int n = 1; n <= 11; ++n) {
      EXPECT_EQ(locked(n), n > c.unlocked) << n;
      EXPECT_EQ(done(n), n < c.unlocked) << n;
    }
    EXPECT_TRUE(shown(std::string(kLevels) + "/Pages/" + c.page));
    // Hidden pages are counted too, so 2 means one of each, with no copies left over from the
    // earlier cases.
    EXPECT_EQ(count("**/Pages/Page1") + count("**/Pages/Page2"), 2);
    // Time for the case text to be typed, which takes a while after the selection.
    h().seconds(6);
    EXPECT_FALSE(caseText().text.empty());  // the selected level's case is typed
    // Back leads to the main menu, where the next case starts.
    ui().tap(std::string(kLevels) + "/Back");
    h().frame();
  }
}

TEST_F(LevelSelectionTest, PagesShowTheirDotsAndOnlyTheArrowsThatLeadSomewhere) {
  openWith(1);
  auto& manager = *h().require("**/PageControls").getComponent<LevelSelectionMenuManager>();
  // A dot has no flag of its own; it counts as lit when it shows the manager's "on" sprite.
  auto dotLit = [&](int n) {
    return h().require("**/PageControls/Dots/Dot" + std::to_string(n)).getComponent<engine::Image>()->sprite ==
           manager.dotOnSprite;
  };
  EXPECT_EQ(h().require("**/Mode/Label").getComponent<engine::Text>()->text, "Normal mode");
  EXPECT_TRUE(dotLit(1));
  EXPECT_FALSE(dotLit(2));
  EXPECT_FALSE(shown("**/PageControls/LeftPanel"));
  ui().tap("**/PageControls/RightPanel");
  // Panels count from 0, so panel 1 is Page2.
  EXPECT_EQ(manager.currentPanel, 1);
  EXPECT_TRUE(shown("**/Pages/Page2"));
  EXPECT_FALSE(shown("**/Pages/Page1"));
  EXPECT_TRUE(dotLit(2));
  EXPECT_FALSE(dotLit(1));
  EXPECT_FALSE(shown("**/PageControls/RightPanel"));
  ui().tap("**/PageControls/LeftPanel");
  EXPECT_EQ(manager.currentPanel, 0);
  h().seconds(1.5);  // the page has slid into its place
  EXPECT_NEAR(h().require("**/Pages/Page1").localPosition().x, 0, 0.01);
  // Bound elsewhere, the paging still wraps both ways.
  manager.LeftPanel();
  // From the first panel a step left wraps to the last, and the step right below wraps back to 0.
  EXPECT_EQ(manager.currentPanel, 1);
  manager.RightPanel();
  EXPECT_EQ(manager.currentPanel, 0);
}

TEST_F(LevelSelectionTest, LockedLevelsSayHowToOpenThemAndAVideoOpensTheNextOne) {
  openWith(2);
  EXPECT_EQ(h().require(levelPath(3) + "/Lock/Number").getComponent<engine::Text>()->text, "3");
  auto hint = [&] { return h().require("**/Case/LockHint/Message").getComponent<engine::Text>()->text; };
  // With 2 unlocked, level 5 is not the next one, so it gives a hint but no video offer; level 3
  // gives both.
  ui().tap(levelPath(5));
  EXPECT_FALSE(shown("**/Case/Play"));
  EXPECT_EQ(hint(), "Finish operation 4 first");
  EXPECT_FALSE(shown("**/Case/LockHint/VideoUnlock"));  // only the next level is for sale
  ui().tap(levelPath(3));
  EXPECT_EQ(hint(), "Finish operation 2 first");
  ui().tap("**/Case/LockHint/VideoUnlock");
  ASSERT_EQ(state(), GameState::LOCKEDLEVELUNLOCK);
  // The message is read one frame after the popup opens, so that its text has been filled in.
  h().frame();
  EXPECT_EQ(h().require("UnlockLevelMenuNew(Clone)/Panel/Message").getComponent<engine::Text>()->text,
            "Watch a short video\nto open operation 3.");
  // Half a second, so that the one second waited below covers the whole video.
  RewardedVideoAd::Instance().countdownSeconds = 0.5f;
  ui().tap("UnlockLevelMenuNew(Clone)/Panel/OnClickWatchVideo");
  h().seconds(1);
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 3);
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
  EXPECT_FALSE(locked(3));
  EXPECT_TRUE(shown("**/Case/Play"));  // the level just opened can be played at once
  EXPECT_FALSE(shown("**/Case/LockHint"));
}

TEST_F(LevelSelectionTest, SelectingTypesOnceAndANewSelectionTakesOverTheText) {
  openWith(11);
  h().seconds(6);
  const std::string level11 = caseText().text;
  // A search that may only match at position 0 is a test for how the text begins.
  ASSERT_EQ(level11.rfind("Rosa, 38,", 0), 0u);
  ui().tap(levelPath(11));  // already selected: nothing is typed again
  // Typing anew would show only the first few letters after three frames, so an unchanged text
  // proves that nothing restarted.
  h().frames(3);
  EXPECT_EQ(caseText().text, level11);
  ui().tap("**/PageControls/LeftPanel");
  ui().tap(levelPath(2));
  // Short enough that the text of level 2 is still being typed when level 3 is chosen. The older
  // typing has to stop, or its letters would mix into the new text.
  h().seconds(0.6);
  ui().tap(levelPath(3));
  h().seconds(6);
  EXPECT_EQ(caseText().text.rfind("Tom, 16,", 0), 0u);
  EXPECT_EQ(caseText().text.find("Priya"), std::string::npos);
  ui().tap("**/Case/Play");
  EXPECT_EQ(UserPrefs::currentLevel, 3);
  EXPECT_EQ(UserPrefs::currentEpisode, 1);
  EXPECT_EQ(events("LevelSelectionMenu:Level3:Selected"), 1);
  EXPECT_EQ(state(), GameState::LOADING);
}

TEST_F(LevelSelectionTest, PlayNeverStartsALockedLevel) {
  openWith(2);
  ui().tap(levelPath(3));
  EXPECT_FALSE(shown("**/Case/Play"));
  // Even when asked directly (a script, a stale binding), level 3 above level 2 stays shut.
  h().require(levelPath(1), true).getComponent<LevelSelectionMenuListnerNew>()->Play();
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
  EXPECT_TRUE(h().logged("game-start ad requested"));
}

class EpisodeTest : public MenuTest {
 protected:
  // Loads the scene only if no menu manager exists yet. The state is set before StartNewMenus,
  // which builds the menu for the current state. The returned reference is good only until the
  // menu object is destroyed.
  CarouselEventListenerNew& openEpisodes() {
    if (!MenuManager::HasInstance()) toMainMenu();
    gm().ChangeState(GameState::EPISODEMENU);
    MenuManager::Instance().StartNewMenus();
    h().frame();
    return *world().findWithTag("EpisodeMenu")->getComponent<CarouselEventListenerNew>();
  }
};

TEST_F(EpisodeTest, EpisodeTwoOpensByItselfAfterEightLevels) {
  // The two sides of the limit: 9 unlocked means that eight levels are done, while 8 means only
  // seven. The lower value runs first, so no unlock event can be left over when it expects none.
  for (int unlocked : {8, 9}) {
    SCOPED_TRACE(unlocked);
    UserPrefs::unlockLevelsArrays[0] = unlocked;
    // Index 1 stands for episode 2; it is locked again so that each case starts alike.
    UserPrefs::episodeUnlockArray[1] = false;
    openEpisodes();
    EXPECT_EQ(UserPrefs::episodeUnlockArray[1], unlocked > 8);
    EXPECT_EQ(events("EpisodeUnlocked:Success:EpisodeNo.:2"), unlocked > 8 ? 1 : 0);
    EXPECT_EQ(state(), unlocked > 8 ? GameState::NEWEPISODEUNLOCKED : GameState::EPISODEMENU);
    EXPECT_EQ(shown("NewEpisodeUnlocked(Clone)"), unlocked > 8);
    EXPECT_EQ(shown("**/Cards/Episode2/Locked"), unlocked <= 8);
    // The popup is in charge of the state until it is closed; with 8 unlocked there is none, and
    // the state is already EPISODEMENU.
    if (unlocked > 8) ui().tap("NewEpisodeUnlocked(Clone)/Panel/Close");
    EXPECT_EQ(state(), GameState::EPISODEMENU);
    // Removed so that the next case builds a new menu and looks at the progress again.
    world().destroy(world().findWithTag("EpisodeMenu"));
    h().frame();
  }
}

TEST_F(EpisodeTest, EpisodeThreeUnlocksWithExactlyItsPrice) {
  CarouselEventListenerNew& carousel = openEpisodes();
  ui().tap("**/SlideRight");  // episode 2 in front
  EXPECT_EQ(carousel.i, 2);
  // The cards form a ring: from episode 2 the first step left passes episode 1 and the second
  // wraps round to episode 3.
  ui().tap("**/SlideLeft");
  ui().tap("**/SlideLeft");  // episode 3 in front
  // This value is not the episode's number: it is 1 while episode 3 is in front.
  ASSERT_EQ(UserPrefs::currentFontEpisode, 1);
  // One coin short of the price of 3,000, which must lead to the coin popup and not to the
  // purchase.
  UserPrefs::totalCoins = 2999;
  ui().tap("**/nextBtnClicked");
  EXPECT_EQ(state(), GameState::OUTOFCOINSWHEELUPGRADE);
  ASSERT_TRUE(shown("LevelBuyCoin(Clone)"));
  h().frame();
  EXPECT_EQ(h().require("LevelBuyCoin(Clone)/Panel/Message").getComponent<engine::Text>()->text,
            "You don't have enough coins\nto unlock this episode");
  ui().tap("LevelBuyCoin(Clone)/Panel/Close");
  EXPECT_EQ(state(), GameState::EPISODEMENU);

  // Exactly the price has to be enough, and the purchase then leaves 0 coins.
  UserPrefs::totalCoins = 3000;
  ui().tap("**/nextBtnClicked");
  ASSERT_EQ(state(), GameState::EPISODEUNLOCK);
  h().frame();
  EXPECT_EQ(h().require("UnlockLevelMenuNew(Clone)/Panel/Price").getComponent<engine::Text>()->text,
            "Price: 3,000 coins");
  ui().tap("UnlockLevelMenuNew(Clone)/Panel/bttnUnlockClicked");
  EXPECT_EQ(UserPrefs::totalCoins, 0);
  EXPECT_TRUE(UserPrefs::episodeUnlockArray[2]);
  EXPECT_EQ(state(), GameState::EPISODEMENU);
  h().frame();
  EXPECT_FALSE(shown("**/Cards/Episode3/Locked"));
  EXPECT_FALSE(shown("UnlockLevelMenuNew(Clone)"));
}

}  // namespace
