/*
 * Builds the full-screen menus, moves between them and answers the back key. A step picks an index
 * into MenusArray, ChangeState() derives the game state from that entry's template name, the old
 * menu is destroyed and showMenuOrFail makes the new one, falling back through MenuFailed.
 * StartNewMenus works the other way round, from the current game state to a menu and an index. An
 * entry that maps to LOADING sets UserPrefs::isloading and starts loadSceneRoutine, which puts up
 * the loading screen; LoadingFailed undoes that. currentMenu and currentMenuObject are shared by
 * all these paths and have to change together.
 */
#include "menus/MenuManager.h"

#include <optional>

#include "core/Constants.h"
#include "core/GameHooks.h"
#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "menus/FailureNotice.h"
#include "menus/LoadingMenuEventListner.h"
#include "menus/PopupButtons.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/UiSystem.h"
#include "services/RewardedVideoAd.h"

namespace {
// The menu templates the router loads by path for the states it is entered in.
constexpr const char* kMainMenu = "MenusNew/MainMenu";
constexpr const char* kVehicleMenu = "MenusNew/VehicleSelectionMenu";
constexpr const char* kLevelMenu = "MenusNew/LevelSelectionMenu";
constexpr const char* kEpisodeMenu = "MenusNew/EpisodeMenu";
// Not the same template as kLoadingScreen: this one is the menu StartNewMenus shows when entered
// in LOADING, while loadSceneRoutine creates kLoadingScreen.
constexpr const char* kLoadingMenu = "MenusNew1/Loading";
}  // namespace

// The views point at string constants, so a caller may keep them for as long as it likes.
std::vector<std::string_view> MenuManager::TemplatePaths() {
  return {kMainMenu, kVehicleMenu, kLevelMenu, kEpisodeMenu, kLoadingMenu, kLoadingScreen};
}

std::vector<std::string_view> MenuManager::LoadingScreenPaths() { return {kLoadingMenu, kLoadingScreen}; }

// The state is set before StartNewMenus because that method picks the menu from the current game
// state; here it therefore ends in the MAINMENU case with index 0.
void MenuManager::start() {
  currentMenuObject.reset();
  GameManager::Instance().ChangeState(GameState::MAINMENU);
  StartNewMenus();
  if (auto* w = world()) w->keepAcrossLoads(&object());
}

// The loading pictures are handled before the isloading check, since they are still wanted, and
// later have to be cleared, around a load. After that check the back key and the focus loss are
// ignored until the flag is cleared. Focus loss is limited to GAMEPLAY because the same handler
// would quit the game from MAINMENU.
void MenuManager::update() {
  readyLoadingScreen();
  if (UserPrefs::isloading) return;
  const engine::Input& input = world()->input();
  if (input.backPressed())
    BackButtonHandling();
  else if (input.focusLost() && GameManager::Instance().currentGameState == GameState::GAMEPLAY)
    BackButtonHandling();  // leaving the window pauses a running level, as the back key does
}

// Runs every frame but does work only on a change. With a standing ask for 1280x720 the next frame
// returns at the size comparison; a resize to 1920x1080 asks again with items laid out for the new
// size.
void MenuManager::readyLoadingScreen() {
  static constexpr const char* kAheadName = "loading screen";
  engine::UiSystem* ui = engine::ui::system(*world());
  if (!ui) return;
  const engine::SceneManager* scenes = GameWorld::sceneManager();
  const GameState state = GameManager::Instance().currentGameState;
  const bool wanted = (state == GameState::LEVELSELECTIONMENU || UserPrefs::isloading) && scenes &&
                      scenes->activeSceneName() != Constants::SCENE_EPISODE1;
  // A zero aheadFor_ means nothing is asked for, so the ask is cleared once and not on every later
  // frame.
  if (!wanted) {
    if (aheadFor_.x > 0) ui->clearAhead(kAheadName);
    aheadFor_ = {};
    return;
  }
  const engine::Vec2 screen = ui->screenSize();
  if (screen.x == aheadFor_.x && screen.y == aheadFor_.y) return;
  // Stored before the template is loaded, so a template that fails to load results in one empty
  // ask per screen size instead of a new attempt each frame.
  aheadFor_ = screen;
  const auto loading = GameWorld::resources().loadTemplate(kLoadingScreen);
  ui->setAhead(kAheadName, loading && loading->root ? LoadingMenuEventListner::ScreenItems(*loading->root, screen)
                                                    : std::vector<engine::DrawItem>{});
}

// Accepts an index only if it lies inside MenusArray and its entry names a template. With three
// entries 0 to 2 can pass, while -1 and 3 are logged under the name of the calling step. Callers
// check before they touch currentMenu or the shown menu, which is what makes a refused step
// harmless.
bool MenuManager::validIndex(int index, const char* step) const {
  if (index >= 0 && index < static_cast<int>(MenusArray.size()) && !MenusArray[static_cast<size_t>(index)].empty())
    return true;
  engine::Log::warn(std::string("MenuManager.") + step + ": no menu at index " + std::to_string(index) + " of " +
                    std::to_string(MenusArray.size()) + "; nothing changed");
  return false;
}

// Reads the name from the template, not from the menu on screen, so it also works between
// destroying one menu and creating the next. An index out of range is not logged here.
std::string MenuManager::menuName(int index) const {
  if (index < 0 || index >= static_cast<int>(MenusArray.size())) return {};
  auto t = GameWorld::resources().loadTemplate(MenusArray[static_cast<size_t>(index)].path);
  return t ? t->root->name() : std::string();
}

// A menu that would leave the player with no way on (not a menu at all, a level selection without
// pages) is refused like one that does not load.
engine::SceneObject* MenuManager::createMenu(const std::string& path, engine::SceneObject* parent) {
  engine::Resources& res = GameWorld::resources();
  bool loaded = false;
  // Any problem stops the menu from being created, but the problems are written to the log here
  // only when the hook reports that the template did load.
  const auto problems = gameHooks().menuProblems(res, path, &loaded);
  if (!problems.empty()) {
    if (loaded)
      for (auto& p : problems) engine::Log::error(p);
    return nullptr;
  }
  return res.instantiate(GameWorld::requireWorld(), path, parent);
}

// A failed creation leaves currentMenuObject empty before MenuFailed runs. MenuFailed calls back
// into this method for the main menu, and a failure there takes its quit branch, so the recursion
// ends after one round.
void MenuManager::showMenuOrFail(const std::string& path, engine::SceneObject* parent) {
  currentMenuObject.reset(createMenu(path, parent));
  if (!currentMenuObject.get()) MenuFailed(path);
}

std::string MenuManager::entryPath(int index) const {
  if (index < 0 || index >= static_cast<int>(MenusArray.size())) return {};
  return MenusArray[static_cast<size_t>(index)].path;
}

void MenuManager::MenuFailed(const std::string& path) {
  // Two paths count as the main menu: the fixed one StartNewMenus uses for states without a menu,
  // and the first entry of MenusArray. If either fails there is nothing left to fall back to.
  const bool mainMenu = path == kMainMenu || path == entryPath(0);
  if (mainMenu || recoveringMenu_) {
    engine::Log::error("MenuManager: the main menu '" + path +
                       "' cannot be shown (the log above says why); the game cannot go on");
    FailureNotice::Show("The main menu could not be opened: the game's data is damaged. Please reinstall the game.",
                        FailureNotice::After::Quit);
    return;
  }
  engine::Log::error("MenuManager: the menu '" + path +
                     "' cannot be shown (the log above says why); back to the main menu");
  recoveringMenu_ = true;
  // Within this class the old menu is already gone at this point, but the method is public and
  // another caller may still have one up. Index 0 goes with the MAINMENU state, so the next step
  // forward leads to entry 1.
  destroyCurrentMenu();
  currentMenu = 0;
  GameManager::Instance().ChangeState(GameState::MAINMENU);
  showMenuOrFail(entryPath(0), &object());
  recoveringMenu_ = false;
  FailureNotice::Show("This screen could not be opened: the game's data is damaged. You are back at the main menu.",
                      FailureNotice::After::Close);
}

engine::SceneObject* MenuManager::createFromPath(const std::string& path) {
  return GameWorld::resources().instantiate(GameWorld::requireWorld(), path);
}

// The menu is made inactive before it is destroyed, so that it stops showing without depending on
// when the world removes it. Calling this with no menu up does nothing.
void MenuManager::destroyCurrentMenu() {
  if (engine::SceneObject* old = currentMenuObject.get()) {
    old->setActive(false);
    GameWorld::requireWorld().destroy(old);
  }
  currentMenuObject.reset();
}

// Sets the index along with the menu, because SwitchNextMenu and SwitchPreviousMenu count from it.
// The level selection gets 1, for instance, so the next step forward lands on 2, the loading step.
void MenuManager::StartNewMenus() {
  // A menu still up from before (a menus scene entered twice) goes first, so none shows twice.
  destroyCurrentMenu();
  switch (GameManager::Instance().currentGameState) {
    case GameState::MAINMENU:
      currentMenu = 0;
      showMenuOrFail(entryPath(0), &object());
      break;
    case GameState::VEHICLESELECTIONMENU:
      currentMenu = 1;
      showMenuOrFail(kVehicleMenu, nullptr);
      break;
    case GameState::LEVELSELECTIONMENU:
      currentMenu = 1;
      showMenuOrFail(kLevelMenu, nullptr);
      break;
    case GameState::EPISODEMENU:
      currentMenu = 2;
      showMenuOrFail(kEpisodeMenu, nullptr);
      break;
    case GameState::LOADING:
      currentMenu = 3;
      showMenuOrFail(kLoadingMenu, nullptr);
      break;
    // States without a full-screen menu, such as GAMEPLAY, are turned into MAINMENU so that state,
    // index and menu agree.
    default:
      currentMenu = 0;
      GameManager::Instance().ChangeState(GameState::MAINMENU);
      showMenuOrFail(kMainMenu, nullptr);
      break;
  }
}

// Works out the target index first and changes nothing until it is known to be valid. In FREE mode
// on the episode menu at index 2 the target is 4 instead of 3. In a normal step from 1 to 2 the
// old menu goes and no entry is shown, because ChangeState has already started the routine that
// brings the loading screen.
void MenuManager::SwitchNextMenu() {
  int next = currentMenu;
  std::string skippedTag;
  // In free mode the episode menu is skipped: it goes, and the step is two.
  if (Constants::GameMode == GAME_MODE::FREE && GameManager::Instance().currentGameState == GameState::EPISODEMENU) {
    // Only the tag is remembered here; the object carrying it is destroyed after the target index
    // has passed the check.
    if (validIndex(currentMenu, "SwitchNextMenu"))
      if (auto t = GameWorld::resources().loadTemplate(MenusArray[static_cast<size_t>(currentMenu)].path))
        skippedTag = t->root->tag();
    ++next;
  }
  ++next;
  if (!validIndex(next, "SwitchNextMenu")) return;
  if (!skippedTag.empty())
    if (engine::SceneObject* skipped = GameWorld::requireWorld().findWithTag(skippedTag))
      GameWorld::requireWorld().destroy(skipped);
  // ChangeState() looks up the entry at currentMenu, so the new index has to be stored first.
  currentMenu = next;
  ChangeState();
  destroyCurrentMenu();
  // The entry at index 2 is the loading step: it is never shown going forward. An entry there that
  // does not start the loading would leave the screen empty.
  if (currentMenu != 2)
    showMenuOrFail(entryPath(currentMenu), &object());
  else if (menuStateFromName(menuName(currentMenu)) != GameState::LOADING)
    MenuFailed(entryPath(currentMenu));
  // Released last, when the old menu has been destroyed and its replacement made.
  GameWorld::resources().releaseUnused();
}

// Stops at the first entry: from 0 the target is 0 again, which rebuilds the main menu.
void MenuManager::SwitchPreviousMenu() {
  int previous = currentMenu > 0 ? currentMenu - 1 : 0;
  if (!validIndex(previous, "SwitchPreviousMenu")) return;
  currentMenu = previous;
  ChangeState();
  destroyCurrentMenu();
  showMenuOrFail(entryPath(currentMenu), &object());
  GameWorld::resources().releaseUnused();
}

// Rebuilds the entry at the same index without touching the game state; a caller that needs the
// state to match calls ChangeState() afterwards, as MenuRouteButtons does.
void MenuManager::ReloadCurrentMenu() {
  if (!validIndex(currentMenu, "ReloadCurrentMenu")) return;
  destroyCurrentMenu();
  showMenuOrFail(entryPath(currentMenu), nullptr);
  GameWorld::resources().releaseUnused();
}

// A name that stands for no state leaves the current one as it is.
void MenuManager::ChangeState() {
  const std::optional<GameState> state = menuStateFromName(menuName(currentMenu));
  if (!state) return;
  GameManager::Instance().ChangeState(*state);
  if (*state != GameState::LOADING) return;
  // Set before the routine starts, because LoadingFailed clears the flag; setting it afterwards
  // could undo that and leave the back key off.
  UserPrefs::isloading = true;
  startRoutine(loadSceneRoutine());
}

// Passes the state on and nothing more: given LOADING, this overload starts no loading, unlike the
// one without a parameter.
void MenuManager::ChangeState(GameState state) { GameManager::Instance().ChangeState(state); }

// Starts the same routine as ChangeState() but leaves the game state and the loading flag to the
// caller.
void MenuManager::LoadScene(float) { startRoutine(loadSceneRoutine()); }

engine::Routine MenuManager::loadSceneRoutine() {
  // The screen is not stored in currentMenuObject, which is why LoadingFailed has to find it by
  // its component.
  engine::SceneObject* screen = createFromPath(kLoadingScreen);
  // Only the loading screen clears the loading flag, so without one the flag would stay set.
  if (screen && !screen->getComponent<LoadingMenuEventListner>()) {
    // Destroyed here because LoadingFailed finds a loading screen only by the component this one
    // lacks.
    GameWorld::requireWorld().destroy(screen);
    screen = nullptr;
  }
  if (!screen) {
    LoadingFailed(std::string("the loading screen '") + kLoadingScreen + "' cannot be made");
    co_return;
  }
  co_await engine::NextFrame();
}

void MenuManager::LoadingFailed(const std::string& why) {
  engine::Log::error("MenuManager: " + why + "; the level is not loaded, back to the level selection");
  engine::World& w = GameWorld::requireWorld();
  if (auto* screen = w.findObjectOfType<LoadingMenuEventListner>()) w.destroy(&screen->object());
  // From here on update() takes the back key again.
  UserPrefs::isloading = false;
  // The sound comes back only if the player has it switched on.
  if (UserPrefs::isSound) GameManager::Instance().ChangeState(SoundState::UNMUTESOUND);
  engine::SceneManager* scenes = GameWorld::sceneManager();
  const bool inMenus = scenes && scenes->activeSceneName() == Constants::SCENE_MENU;
  FailureNotice::Show(
      "This operation could not be opened: its game data is damaged. You are back at the level selection.",
      FailureNotice::After::Close);
  // True when the load began with a step through the menus: the menus scene is active, no menu is
  // up and the index still points at the loading entry. One step back, say from 2 to 1, is then
  // enough and no scene has to be loaded.
  if (inMenus && !currentMenuObject.get() && menuStateFromName(menuName(currentMenu)) == GameState::LOADING) {
    SwitchPreviousMenu();  // the loading entry follows the level selection
    return;
  }
  // Started from a level (a retry): the menus scene builds the level selection for this state.
  w.setTimeScale(1);
  GameManager::Instance().ChangeState(GameState::LEVELSELECTIONMENU);
  if (scenes && !scenes->loadScene(Constants::SCENE_MENU))
    engine::Log::error("MenuManager: the menus scene cannot be loaded either");
}

// Goes from the topmost layer down: a video, then a failure notice, then whatever the game state
// says. The first one that applies uses up the key press, so one press never closes two layers.
void MenuManager::BackButtonHandling() {
  // A video card sits over the popup that asked for it: the back key skips the video and does
  // nothing else (the skipped result closes that popup, as every result does).
  if (RewardedVideoAd::HasInstance() && RewardedVideoAd::Instance().SkipShowing()) return;
  GameManager& gm = GameManager::Instance();
  engine::World& w = GameWorld::requireWorld();
  // A notice of data that failed to load is on top of everything: the back key closes it first.
  if (auto* notice = w.findObjectOfType<FailureNotice>()) {
    notice->OnBack();
    return;
  }
  switch (gm.currentGameState) {
    case GameState::MAINMENU:
      if (auto* services = engine::PlatformServices::of(w))
        services->quit();
      else
        engine::Log::warn("MenuManager: no platform services; the back key cannot quit");
      break;
    case GameState::EPISODEMENU:
    case GameState::MODESELECTIONMENU:
    case GameState::VEHICLESELECTIONMENU:
    case GameState::LEVELSETTINGS: SwitchPreviousMenu(); break;
    // The pause stopped time with scale 0, so it is set back to 1 before returning to the state
    // that was paused.
    case GameState::PAUSED:
      w.setTimeScale(1);
      gm.ChangeState(gm.previousGameState);
      break;
    case GameState::GAMEPLAY:
      w.setTimeScale(0);
      gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::PAUSED);
      break;
    case GameState::OUTOFCOINS:
    case GameState::UNLOCKMODES:
    case GameState::LOCKEDLEVELUNLOCK:
    case GameState::VEHICLEUNLOCK:
    case GameState::NEWEPISODEUNLOCKED:
    case GameState::NOREWARD:
    case GameState::MODEUNLOCKED:
    case GameState::EPISODELOCKED:
    case GameState::LEVELNOTUNLOCKED: gm.ChangeState(gm.previousGameState); break;
    case GameState::LEVELSELECTIONMENU:
      // This notice is removed without a state change, so the first press closes it and the next
      // one leaves the level selection.
      if (engine::SceneObject* notice = w.findWithTag("NoVideoAvilable"))
        w.destroy(notice);
      else
        SwitchPreviousMenu();
      break;
    // The popups over the level complete moment: the rate-us question is put off for later, the
    // share notice closes; the result screen itself stays.
    case GameState::LEVELCOMPLETE: gameHooks().putOffRating(); break;
    case GameState::TWEETDAILOG:
      if (PopupButtons* notice = w.findObjectOfType<PopupButtons>())
        notice->CloseNotice();
      else
        gm.ChangeState(gm.previousGameState);
      break;
    // States not listed, such as CRASHED and LOADING, ignore the back key.
    default: break;
  }
}

// Lets bound data give the state as a number; a number that yields no state changes nothing.
void MenuManager::changeStateByNumber(int state) {
  if (auto s = gameStateFromNumber(state, "MenuManager.ChangeState")) ChangeState(*s);
}

void MenuManager::registerType() {
  engine::registerComponent<MenuManager>("MenuManager", [](auto& b) {
    b.field("MenusArray", &MenuManager::MenusArray);
    b.field("currentMenu", &MenuManager::currentMenu);
    b.field("isVehicleMenuPresent", &MenuManager::isVehicleMenuPresent);
    b.field("currentMenuObject", &MenuManager::currentMenuObject);
    b.method("StartNewMenus", &MenuManager::StartNewMenus);
    b.method("SwitchNextMenu", &MenuManager::SwitchNextMenu);
    b.method("SwitchPreviousMenu", &MenuManager::SwitchPreviousMenu);
    b.method("ReloadCurrentMenu", &MenuManager::ReloadCurrentMenu);
    // The cast picks the overload without a parameter. The one that takes a state is bound as
    // ChangeStateTo, through its numeric form.
    b.method("ChangeState", static_cast<void (MenuManager::*)()>(&MenuManager::ChangeState));
    b.method("ChangeStateTo", &MenuManager::changeStateByNumber);
    b.method("LoadScene", &MenuManager::LoadScene);
    b.method("BackButtonHandling", &MenuManager::BackButtonHandling);
  });
}
