// The menu flow as a player walks it: splash to main menu, level selection, loading into the
// operation, the back key on every screen, locked modes, returning from a level, and bad input.
#include "MenuFixture.h"
#include "core/LevelManager.h"
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/data/Preferences.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "menus/CoinBalance.h"
#include "menus/UnlockModesEventListner.h"
#include "services/RewardedVideoAd.h"

namespace {

// Full path of the instantiated level selection; tests append /Pages, /Case or a level button to
// it.
constexpr const char* kLevels = "Managers/LevelSelectionMenu(Clone)";

// Levels 1 to 8 sit on Page1 and higher ones on Page2, so levelPath(3) ends in "/Pages/Page1/3"
// and levelPath(9) in "/Pages/Page2/9". The number is not range checked; callers stay within 1 to
// 11.
std::string levelPath(int n) {
  return std::string(kLevels) + "/Pages/Page" + (n <= 8 ? "1/" : "2/") + std::to_string(n);
}

// Loads the start scene by hand rather than with launch(), so the splash can be looked at between
// stretches of time; launch() then carries on from there to the main menu.
TEST_F(MenuTest, FirstLaunchPlaysTheSplashAndShowsOneMainMenu) {
  ASSERT_TRUE(h().scenes().loadStartScene());
  EXPECT_EQ(scene(), "Splash");
  // The reveal is checked from both sides: at 1.9 s the picture must still be hidden, and at 1.9 +
  // 0.4 = 2.3 s, past the two seconds and six frames, it must show.
  h().seconds(1.9);
  EXPECT_FALSE(shown("Canvas/FakeSplash"));
  h().seconds(0.4);  // six frames + 1.5 s + 0.5 s
  EXPECT_TRUE(shown("Canvas/FakeSplash"));
  EXPECT_FALSE(shown("Canvas/BlackBg"));
  // 3.8 s in all by now. The picture came up a little after 2.0 s, so its own two seconds end
  // after 4.0 s and the scene may not have changed yet.
  h().seconds(1.5);
  EXPECT_EQ(scene(), "Splash");  // the splash picture stays two seconds
  launch();
  EXPECT_EQ(scene(), "Plugins");
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_EQ(count("**/MainMenu(Clone)"), 1);
  EXPECT_EQ(world().findObjectsOfType<MenuManager>(true).size(), 1u);
  // The first state change loaded the progress; a fresh player starts with the defaults, saved.
  EXPECT_EQ(UserPrefs::unlockLevelsArrays[0], 1);
  EXPECT_EQ(UserPrefs::totalCoins, 1000);
  // Reads the stored value through preferences opened anew, not the one in memory; the fallback of
  // -1 tells a key that was never saved from a saved balance.
  EXPECT_EQ(reopenPrefs()->getInt("totalCoins", -1), 1000);
  EXPECT_EQ(events("GameLaunch:Splash"), 1);
}

TEST_F(MenuTest, PlayLevelOneFromTheMainMenuToTheOperation) {
  toMainMenu();
  ui().tap("Managers/MainMenu(Clone)/Play");
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
  EXPECT_EQ(events("MainMenu:Play"), 1);
  EXPECT_FALSE(shown("Managers/MainMenu(Clone)"));
  // The state has already changed inside the tap; what the new menu contains is looked at one
  // frame later.
  h().frame();
  // Level 1 is preselected; 2 to 11 are locked and nothing is done yet.
  EXPECT_EQ(LevelSelectionMenuListnerNew::CurrentLevelClicked, 1);
  for (int n = 1; n <= 11; ++n) {
    SCOPED_TRACE(n);
    // The second argument makes find reach objects that are switched off. Level 1's Lock and the
    // Done marks are off, so without it there would be no object to ask for activeSelf().
    EXPECT_EQ(h().find(levelPath(n) + "/Lock", true)->activeSelf(), n > 1);
    EXPECT_FALSE(h().find(levelPath(n) + "/Marks/Done", true)->activeSelf());
  }
  EXPECT_TRUE(shown(std::string(kLevels) + "/Pages/Page1"));
  EXPECT_FALSE(shown(std::string(kLevels) + "/Pages/Page2"));
  h().seconds(5);
  // Both labels are held by reference and read again after other levels are tapped, so this also
  // needs the menu to refill the same labels instead of building new ones.
  auto& title = *h().require("**/Case/Title").getComponent<engine::Text>();
  auto& text = *h().require("**/Case/Text").getComponent<engine::Text>();
  EXPECT_EQ(title.text, "Deep Leg Cut");
  // rfind(text, 0) == 0 is a prefix test: only the opening of the case story is pinned, and the
  // rest can be reworded freely.
  EXPECT_EQ(text.text.rfind("Marco, 34,", 0), 0u);

  // A locked level: its texts, but no Play.
  ui().tap(levelPath(3));
  EXPECT_FALSE(shown("**/Case/Play"));
  h().seconds(6);
  EXPECT_EQ(title.text, "Forearm Gash");
  EXPECT_EQ(text.text.rfind("Tom, 16,", 0), 0u);

  // Going back to an unlocked level must bring Play back, which the tap on locked level 3 had
  // taken away.
  ui().tap(levelPath(1));
  ASSERT_TRUE(shown("**/Case/Play"));
  const std::string play = std::string(kLevels) + "/Case/Play";
  // The point is taken while Play is still on screen. The first tap hides the level selection, so
  // the repeated taps have to go to the bare position instead of the button's path.
  engine::Vec2 at = ui().screenPoint(play);
  ui().tap(at);
  // Taken right after the first tap, as the start for the check below that loading lasts at least
  // 3 seconds.
  const double loadingShown = world().time().time;
  ui().tap(at);  // a second tap lands on the loading screen
  ui().tap(at);
  EXPECT_EQ(state(), GameState::LOADING);
  EXPECT_TRUE(UserPrefs::isloading);
  EXPECT_EQ(count("**/Loading(Clone)"), 1);
  EXPECT_EQ(UserPrefs::currentLevel, 1);
  EXPECT_EQ(events("LevelSelectionMenu:Level1:Selected"), 1);
  EXPECT_FALSE(shown(kLevels));

  // The limit turns a load that never finishes into a failed assertion instead of an endless loop.
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY; }, 60 * 10));
  EXPECT_GE(world().time().time - loadingShown, 3.0);
  EXPECT_EQ(scene(), "GamePlayScene");
  EXPECT_TRUE(shown("Level1(Clone)"));
  EXPECT_EQ(count("**/Level1(Clone)"), 1);
  // The loading screen may outlast the change to GAMEPLAY for a moment, so its removal and the
  // cleared flag are checked 0.6 s later and not at the change itself.
  h().seconds(0.6);
  EXPECT_EQ(count("**/Loading(Clone)"), 0);
  EXPECT_FALSE(UserPrefs::isloading);
}

// The loading screen's pictures are asked for while the level selection shows, at the size the
// screen then draws them (at a phone's screen too), its sequences' pictures included, and the ask
// goes once the level plays.
TEST_F(MenuTest, TheLoadingScreensPicturesAreAskedForBeforeItShows) {
  toMainMenu();
  EXPECT_TRUE(engine::ui::buildDrawList(world()).ahead.empty()) << "asked for on the main menu";
  // Set before the level selection opens, because the comparison below is on corner positions: the
  // pictures asked for and those drawn must be laid out for the same screen size.
  engine::ui::install(world()).setScreenSize({2400, 1080});
  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frame();
  // Copied while the loading screen does not exist yet; each frame it draws later is compared with
  // this one list.
  const std::vector<engine::DrawItem> ahead = engine::ui::buildDrawList(world()).ahead;
  ASSERT_FALSE(ahead.empty());
  // A picture counts as asked for only if sprite, aspect setting and all corners agree to within
  // 0.01. The same sprite at another size is a miss, since it would not be the picture that is
  // drawn.
  auto asked = [&](const engine::DrawItem& item) {
    return std::any_of(ahead.begin(), ahead.end(), [&](const engine::DrawItem& a) {
      return a.sprite == item.sprite && a.preserveAspect == item.preserveAspect &&
             std::equal(std::begin(a.corners), std::end(a.corners), std::begin(item.corners),
                        [](engine::Vec2 p, engine::Vec2 q) {
                          return std::abs(p.x - q.x) < 0.01f && std::abs(p.y - q.y) < 0.01f;
                        });
    });
  };
  // Looked up by name, so these two are covered whether or not they appear in the 60 frames
  // sampled below.
  for (const char* later : {"art/instruments/tourniquet", "art/fx/heart_beat"})
    EXPECT_TRUE(std::any_of(ahead.begin(), ahead.end(), [&](const auto& a) { return a.sprite == later; })) << later;

  h().seconds(1);
  ui().tap(std::string(kLevels) + "/Case/Play");
  ASSERT_EQ(count("**/Loading(Clone)"), 1);
  // Held by reference through the loop, so the loop has to stay shorter than the load; once the
  // loading screen is destroyed the reference is no longer valid.
  const engine::SceneObject& screen = h().require("**/Loading(Clone)");
  // Every picture the loading screen draws over its sequences, as it draws it.
  int pictures = 0;
  for (int frame = 0; frame < 60; ++frame, h().frame()) {
    for (const engine::DrawItem& item : engine::ui::buildDrawList(world()).items) {
      bool onScreen = false;
      // Walks from the item's object up through its parents, so a picture at any depth under the
      // loading screen counts, while items without a source or from other menus are passed over.
      for (const engine::SceneObject* o = item.source; o && !onScreen; o = o->parent()) onScreen = o == &screen;
      // Texts and images without a sprite have no picture that could be asked for in advance.
      if (!onScreen || item.kind != engine::DrawKind::Image || item.sprite.empty()) continue;
      ++pictures;
      EXPECT_TRUE(asked(item)) << item.sprite << " at " << item.width() << "x" << item.height() << ", frame " << frame;
    }
  }
  // Keeps the loop from passing because it matched nothing: over 60 frames there must be more than
  // 180 pictures, an average above three a frame.
  EXPECT_GT(pictures, 60 * 3);
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY; }, 60 * 10));
  h().frame();
  EXPECT_TRUE(engine::ui::buildDrawList(world()).ahead.empty()) << "still asked for in the level";
}

// The first press leaves the level selection, the second asks to quit. The request is only
// recorded, so the world keeps running and the test can go on with the same main menu.
TEST_F(MenuTest, BackKeyWalksBackThroughTheMenusAndQuitsFromTheMainMenu) {
  toLevelSelection();
  back();
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_EQ(count("**/MainMenu(Clone)"), 1);
  EXPECT_EQ(count("**/LevelSelectionMenu(Clone)"), 0);
  EXPECT_FALSE(services().quitRequested());
  back();
  EXPECT_TRUE(services().quitRequested());

  // Back at index 0 stays there and builds the main menu again, once.
  MenuManager::Instance().SwitchPreviousMenu();
  h().frame();
  EXPECT_EQ(MenuManager::Instance().currentMenu, 0);
  EXPECT_EQ(count("**/MainMenu(Clone)"), 1);
}

TEST_F(MenuTest, BackKeyClosesTheNoVideoNoticeFirstAndIsIgnoredWhileLoading) {
  toLevelSelection();
  // Set before the tap: with no video to play, the watch button leads to the notice, and the state
  // is already back at the level selection beneath it.
  RewardedVideoAd::Instance().videosAvailable = false;
  gm().ChangeState(GameState::LOCKEDLEVELUNLOCK);
  ui().tap("UnlockLevelMenuNew(Clone)/Panel/OnClickWatchVideo");
  h().frame();
  // This assertion also proves that the tag, spelled as it is, finds something. Otherwise the
  // check for nullptr after the back key would pass with a wrong tag.
  ASSERT_NE(world().findWithTag("NoVideoAvilable"), nullptr);
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
  back();
  EXPECT_EQ(world().findWithTag("NoVideoAvilable"), nullptr);
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);

  ui().tap("**/Case/Play");
  ASSERT_EQ(state(), GameState::LOADING);
  // Several presses in a row must neither leave, pause nor quit, and the load must still reach the
  // level afterwards.
  for (int i = 0; i < 4; ++i) back();
  EXPECT_EQ(state(), GameState::LOADING);
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY; }, 60 * 10));

  // In the operation the back key pauses, and again resumes.
  h().seconds(1);
  back();
  EXPECT_EQ(state(), GameState::PAUSED);
  // State and time scale have to change together: GAMEPLAY with a scale left at 0 would be a
  // frozen level.
  EXPECT_EQ(world().timeScale(), 0);
  back();
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  EXPECT_EQ(world().timeScale(), 1);
}

TEST_F(MenuTest, LockedModeOffersItsUnlockAndCancelReturns) {
  toMainMenu();
  ui().tap("**/Modes/FunModeClicked");
  EXPECT_EQ(state(), GameState::UNLOCKMODES);
  // The mode on offer is kept apart from the mode in play, so cancelling has nothing to undo in
  // Constants::GameMode.
  EXPECT_EQ(UnlockModesEventListner::mode, GAME_MODE::FUN);
  EXPECT_EQ(Constants::GameMode, GAME_MODE::NORMAL);
  ASSERT_TRUE(shown("UnlockModes(Clone)"));
  ui().tap("UnlockModes(Clone)/Panel/onClickCancel");
  EXPECT_EQ(state(), GameState::MAINMENU);
  h().frame();
  EXPECT_FALSE(shown("UnlockModes(Clone)"));

  // The back key closes it too; a watched video unlocks Kids, and with it Free.
  ui().tap("**/Modes/KidsModeClicked");
  back();
  EXPECT_EQ(state(), GameState::MAINMENU);
  ui().tap("**/Modes/KidsModeClicked");
  // Shortened before the video starts, so that it has run out within the one second below.
  RewardedVideoAd::Instance().countdownSeconds = 0.5f;
  ui().tap("UnlockModes(Clone)/Panel/onClickWatchVideo");
  h().seconds(1);
  // Index 1 serves both Kids and Free, which is why Free's lock opens after a video watched for
  // Kids; Fun has index 2.
  EXPECT_TRUE(UserPrefs::modesUnlockArray[1]);
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_FALSE(shown("**/Modes/FreeModeClicked/FreeLock"));
  EXPECT_TRUE(shown("**/Modes/FreeModeClicked/FreeOpen"));
  ui().tap("**/Modes/FreeModeClicked");
  EXPECT_EQ(Constants::GameMode, GAME_MODE::FREE);
  EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
}

TEST_F(MenuTest, BackKeyDuringAVideoSkipsItAndNothingElse) {
  toMainMenu();
  ui().tap("**/Modes/FunModeClicked");
  ui().tap("UnlockModes(Clone)/Panel/onClickWatchVideo");
  // Makes sure a video is really running; without one the back key would only close the popup and
  // the test would show nothing about skipping.
  ASSERT_TRUE(RewardedVideoAd::Instance().isShowing());
  back();
  EXPECT_FALSE(RewardedVideoAd::Instance().isShowing());
  EXPECT_FALSE(services().quitRequested());
  EXPECT_EQ(state(), GameState::MAINMENU);  // the skipped video closed the popup that asked
  h().seconds(6);                           // long past the video's end: it reports nothing more
  // A skipped video reports its close exactly once and no success, so no mode is unlocked.
  EXPECT_EQ(events("Ads:RewardedVideo:Close"), 1);
  EXPECT_EQ(events("RewardedVideos:Success"), 0);
  EXPECT_FALSE(UserPrefs::modesUnlockArray[2]);
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_FALSE(shown("UnlockModes(Clone)"));
}

TEST_F(MenuTest, UnlockPopupNamesTheModeTappedAndItsVideoPaysForIt) {
  // freeWording tells which of the two labels the popup shows, and flag is the index in
  // modesUnlockArray that the video must set.
  struct Case {
    const char* button;
    const char* title;
    bool freeWording;
    size_t flag;
  };
  toMainMenu();
  // Free goes first and sets flag 1; Fun still offering its popup in the second round shows that
  // this flag does not open it.
  for (const Case& c :
       {Case{"FreeModeClicked", "Unlock Free mode", true, 1}, Case{"FunModeClicked", "Unlock Fun mode", false, 2}}) {
    SCOPED_TRACE(c.button);
    ASSERT_EQ(Constants::GameMode, GAME_MODE::NORMAL);  // the mode in play is not the one offered
    ui().tap(std::string("**/Modes/") + c.button);
    h().frame();
    EXPECT_EQ(h().require("UnlockModes(Clone)/Panel/Title").getComponent<engine::Text>()->text, c.title);
    EXPECT_EQ(shown("UnlockModes(Clone)/Panel/label_free"), c.freeWording);
    EXPECT_EQ(shown("UnlockModes(Clone)/Panel/label_career"), !c.freeWording);
    ui().tap("UnlockModes(Clone)/Panel/onClickWatchVideo");
    // After 4.3 s the countdown is in its last second and uses the singular; one more second, 5.3
    // s in all, is enough for the video to end and pay out.
    h().seconds(4.3);
    EXPECT_EQ(h().require("RewardedVideoCard(Clone)/Panel/Countdown/Unit").getComponent<engine::Text>()->text,
              "second left");
    h().seconds(1);
    EXPECT_TRUE(UserPrefs::modesUnlockArray[c.flag]);
    EXPECT_EQ(state(), GameState::MAINMENU);
    ui().tap(std::string("**/Modes/") + c.button);
    EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
    // Tapping the unlocked mode has put it in play. The next round asserts NORMAL and needs the
    // main menu's buttons, so both the mode and the menu are put back.
    Constants::GameMode = GAME_MODE::NORMAL;
    back();
  }
}

TEST_F(MenuTest, SocialTabSlidesOutOnceAndHidesAndNoDeadButtonIsShown) {
  toMainMenu();
  // Inactive objects are searched too, so the button has to be absent and not merely hidden.
  EXPECT_EQ(h().find("**/MoreGames", true), nullptr);
  // Read before the slide, as the panel's end position is checked relative to it: 0.8 lower after
  // half a second.
  const float y = h().require("**/SocialPanel").worldPosition().y;
  ui().tap("**/SocialPanel/ShowSharePanel");
  EXPECT_FALSE(shown("**/SocialPanel/ShowSharePanel"));
  h().seconds(0.5);
  EXPECT_NEAR(h().require("**/SocialPanel").worldPosition().y, y - 0.8f, 0.01);
  ui().tap("**/SocialPanel/Links/Fb");
  EXPECT_EQ(events("MainMenu:Facebook"), 1);
}

TEST_F(MenuTest, CoinBalanceShowsOnTheFrontMenusAndCountsToANewFigure) {
  toMainMenu();
  // Looks the label up on each call, because the menus change in between and a kept reference
  // would belong to one that is gone.
  auto amount = [&] { return h().require("**/Coins/Amount").getComponent<engine::Text>()->text; };
  EXPECT_EQ(amount(), "1,000");
  gm().AddCoins(400);
  h().frames(6);
  EXPECT_NE(amount(), "1,000");  // counting, not a jump
  EXPECT_NE(amount(), "1,400");
  h().seconds(1);
  EXPECT_EQ(amount(), "1,400");
  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frame();
  EXPECT_EQ(amount(), "1,400");  // the level selection shows it from its first frame
  // Play on the main menu goes straight to the level selection, so the episode menu is reached by
  // setting its state and letting StartNewMenus() build the menu for it.
  gm().ChangeState(GameState::EPISODEMENU);
  MenuManager::Instance().StartNewMenus();
  h().frame();
  EXPECT_EQ(h().require("EpisodeMenu(Clone)/Coins/Amount").getComponent<engine::Text>()->text, "1,400");
}

TEST(CoinBalanceFormat, GroupsThousands) {
  // The first entry spells out std::pair because the list's element type is deduced from it; the
  // braced entries after it cannot supply one. The values cover both sides of the first comma (999
  // and 1000), a full leading group (123456) and a minus sign, which must not count as a digit.
  for (auto [coins, text] : {std::pair{0, "0"},
                             {999, "999"},
                             {1000, "1,000"},
                             {123456, "123,456"},
                             {1234567, "1,234,567"},
                             {-1500, "-1,500"}})
    EXPECT_EQ(CoinBalance::format(coins), text) << coins;
}

TEST_F(MenuTest, SettingsButtonOpensTheSettingsState) {
  toMainMenu();
  ui().tap("**/ShowSettings");
  EXPECT_EQ(state(), GameState::LEVELSETTINGS);
  EXPECT_EQ(events("MainMenu:Settings"), 1);
  back();  // the settings state goes back through the menu sequence
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_EQ(count("**/MainMenu(Clone)"), 1);
}

TEST_F(MenuTest, FreeModeSkipsTheEpisodeMenu) {
  toMainMenu();
  gm().ChangeState(GameState::EPISODEMENU);
  MenuManager::Instance().StartNewMenus();
  h().frame();
  EXPECT_EQ(MenuManager::Instance().currentMenu, 2);
  ASSERT_NE(world().findWithTag("EpisodeMenu"), nullptr);
  EXPECT_EQ(count("**/MainMenu(Clone)"), 0);
  Constants::GameMode = GAME_MODE::FREE;
  // From the episode menu at index 2, one step in Free mode lands on 4 instead of 3, and the state
  // goes straight to LOADING.
  MenuManager::Instance().SwitchNextMenu();
  h().frame();
  EXPECT_EQ(MenuManager::Instance().currentMenu, 4);
  EXPECT_EQ(world().findWithTag("EpisodeMenu"), nullptr);
  EXPECT_EQ(state(), GameState::LOADING);
  // The sequence ends there: a further step is refused and changes nothing.
  MenuManager::Instance().SwitchNextMenu();
  EXPECT_EQ(MenuManager::Instance().currentMenu, 4);
  EXPECT_TRUE(h().logged("MenuManager.SwitchNextMenu: no menu at index 5"));
}

// Each round starts a level from the level selection, so it must also end there; onToLevels is
// null when the target is that menu already.
TEST_F(MenuTest, LeavingALevelRebuildsTheTargetMenuOnce) {
  struct Case {
    GameState target;
    const char* menu;
    const char* onToLevels;  // the button that leads from that menu to the level selection
  };
  toLevelSelection();
  for (const Case& c :
       {Case{GameState::LEVELSELECTIONMENU, "LevelSelectionMenu(Clone)", nullptr},
        Case{GameState::MAINMENU, "MainMenu(Clone)", "**/MainMenu(Clone)/Play"},
        Case{GameState::VEHICLESELECTIONMENU, "VehicleSelectionMenu(Clone)", "**/ShowLevelSelection"}}) {
    SCOPED_TRACE(c.menu);
    ui().tap("**/Case/Play");
    ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY; }, 60 * 10));
    h().seconds(1);
    // Leaves time stopped as a pause would, so that the scale of 1 expected below has to come from
    // the way out of the level.
    world().setTimeScale(0);  // left from the pause menu
    gm().ChangeState(GameState::GAMEPLAYEXIT);
    gm().ChangeState(SoundState::BUTTONCLICKSOUND, c.target);
    h().frames(2);
    EXPECT_EQ(scene(), "MenusScene");
    EXPECT_EQ(world().timeScale(), 1);
    EXPECT_EQ(count(std::string("**/") + c.menu), 1);
    // Returning loads the menus scene again in each round; a manager doubled on the way would be
    // counted here.
    EXPECT_EQ(world().findObjectsOfType<MenuManager>(true).size(), 1u);
    EXPECT_EQ(state(), c.target);
    if (c.onToLevels) ui().tap(c.onToLevels);
    h().frame();
    EXPECT_EQ(state(), GameState::LEVELSELECTIONMENU);
    EXPECT_EQ(count("**/LevelSelectionMenu(Clone)"), 1);
    // Once the player has moved on, the target menu must be gone, unless it is the level selection
    // itself, which stays as the single copy.
    EXPECT_EQ(count(std::string("**/") + c.menu), c.onToLevels ? 0 : 1);
  }
}

}  // namespace
