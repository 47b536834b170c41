#include "menus/MenuManager.h"

#include <cctype>
#include <optional>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "hud/RateUsLocalize.h"
#include "menus/LoadingMenuEventListner.h"
#include "menus/PopupButtons.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"
#include "services/RewardedVideoAd.h"

namespace {
// The menu templates the router loads by path for the states it is entered in.
constexpr const char* kMainMenu = "MenusNew/MainMenu";
constexpr const char* kVehicleMenu = "MenusNew/VehicleSelectionMenu";
constexpr const char* kLevelMenu = "MenusNew/LevelSelectionMenu";
constexpr const char* kEpisodeMenu = "MenusNew/EpisodeMenu";
constexpr const char* kLoadingMenu = "MenusNew1/Loading";

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::vector<std::string_view> MenuManager::TemplatePaths() {
  return {kMainMenu, kVehicleMenu, kLevelMenu, kEpisodeMenu, kLoadingMenu, kLoadingScreen};
}

std::vector<std::string_view> MenuManager::LoadingScreenPaths() { return {kLoadingMenu, kLoadingScreen}; }

void MenuManager::start() {
  currentMenuObject.reset();
  GameManager::Instance().ChangeState(GameState::MAINMENU);
  StartNewMenus();
  if (auto* w = world()) w->keepAcrossLoads(&object());
}

void MenuManager::update() {
  if (UserPrefs::isloading) return;
  const engine::Input& input = world()->input();
  if (input.backPressed())
    BackButtonHandling();
  else if (input.focusLost() && GameManager::Instance().currentGameState == GameState::GAMEPLAY)
    BackButtonHandling();  // leaving the window pauses a running level, as the back key does
}

bool MenuManager::validIndex(int index, const char* step) const {
  if (index >= 0 && index < static_cast<int>(MenusArray.size()) && !MenusArray[static_cast<size_t>(index)].empty())
    return true;
  engine::Log::warn(std::string("MenuManager.") + step + ": no menu at index " + std::to_string(index) + " of " +
                    std::to_string(MenusArray.size()) + "; nothing changed");
  return false;
}

std::string MenuManager::menuName(int index) const {
  if (index < 0 || index >= static_cast<int>(MenusArray.size())) return {};
  auto t = GameWorld::resources().loadTemplate(MenusArray[static_cast<size_t>(index)].path);
  return t ? t->root->name() : std::string();
}

engine::SceneObject* MenuManager::createEntry(int index, engine::SceneObject* parent) {
  if (index < 0 || index >= static_cast<int>(MenusArray.size())) return nullptr;
  return GameWorld::resources().instantiate(GameWorld::requireWorld(), MenusArray[static_cast<size_t>(index)].path,
                                            parent);
}

engine::SceneObject* MenuManager::createFromPath(const std::string& path) {
  return GameWorld::resources().instantiate(GameWorld::requireWorld(), path);
}

void MenuManager::destroyCurrentMenu() {
  if (engine::SceneObject* old = currentMenuObject.get()) {
    old->setActive(false);
    GameWorld::requireWorld().destroy(old);
  }
  currentMenuObject.reset();
}

void MenuManager::StartNewMenus() {
  // A menu still up from before (a menus scene entered twice) goes first, so none shows twice.
  destroyCurrentMenu();
  switch (GameManager::Instance().currentGameState) {
    case GameState::MAINMENU:
      currentMenuObject.reset(createEntry(0, &object()));
      currentMenu = 0;
      break;
    case GameState::VEHICLESELECTIONMENU:
      currentMenuObject.reset(createFromPath(kVehicleMenu));
      currentMenu = 1;
      break;
    case GameState::LEVELSELECTIONMENU:
      currentMenuObject.reset(createFromPath(kLevelMenu));
      currentMenu = 1;
      break;
    case GameState::EPISODEMENU:
      currentMenuObject.reset(createFromPath(kEpisodeMenu));
      currentMenu = 2;
      break;
    case GameState::LOADING:
      currentMenuObject.reset(createFromPath(kLoadingMenu));
      currentMenu = 3;
      break;
    default:
      currentMenuObject.reset(createFromPath(kMainMenu));
      GameManager::Instance().ChangeState(GameState::MAINMENU);
      currentMenu = 0;
      break;
  }
}

void MenuManager::SwitchNextMenu() {
  int next = currentMenu;
  std::string skippedTag;
  // In free mode the episode menu is skipped: it goes, and the step is two.
  if (Constants::GameMode == GAME_MODE::FREE && GameManager::Instance().currentGameState == GameState::EPISODEMENU) {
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
  currentMenu = next;
  ChangeState();
  destroyCurrentMenu();
  // The entry at index 2 is the loading step: it is never shown going forward.
  if (currentMenu != 2) currentMenuObject.reset(createEntry(currentMenu, &object()));
  GameWorld::resources().releaseUnused();
}

void MenuManager::SwitchPreviousMenu() {
  int previous = currentMenu > 0 ? currentMenu - 1 : 0;
  if (!validIndex(previous, "SwitchPreviousMenu")) return;
  currentMenu = previous;
  ChangeState();
  destroyCurrentMenu();
  currentMenuObject.reset(createEntry(currentMenu, &object()));
  GameWorld::resources().releaseUnused();
}

void MenuManager::ReloadCurrentMenu() {
  if (!validIndex(currentMenu, "ReloadCurrentMenu")) return;
  destroyCurrentMenu();
  currentMenuObject.reset(createEntry(currentMenu, nullptr));
  GameWorld::resources().releaseUnused();
}

void MenuManager::ChangeState() {
  std::optional<GameState> state = gameStateFromName(upper(menuName(currentMenu)));
  if (!state) return;
  switch (*state) {
    case GameState::MAINMENU:
    case GameState::EPISODEMENU:
    case GameState::MODESELECTIONMENU:
    case GameState::VEHICLESELECTIONMENU:
    case GameState::LEVELSELECTIONMENU:
      GameManager::Instance().ChangeState(*state);
      break;
    case GameState::LOADING:
      GameManager::Instance().ChangeState(GameState::LOADING);
      UserPrefs::isloading = true;
      startRoutine(loadSceneRoutine());
      break;
    default:
      break;
  }
}

void MenuManager::ChangeState(GameState state) { GameManager::Instance().ChangeState(state); }

void MenuManager::LoadScene(float) { startRoutine(loadSceneRoutine()); }

engine::Routine MenuManager::loadSceneRoutine() {
  engine::SceneObject* screen = createFromPath(kLoadingScreen);
  // Only the loading screen clears the loading flag, so without one the flag would stay set.
  if (screen && !screen->getComponent<LoadingMenuEventListner>()) {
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
  UserPrefs::isloading = false;
  if (UserPrefs::isSound) GameManager::Instance().ChangeState(SoundState::UNMUTESOUND);
  engine::SceneManager* scenes = GameWorld::sceneManager();
  const bool inMenus = scenes && scenes->activeSceneName() == Constants::SCENE_MENU;
  if (inMenus && !currentMenuObject.get() && upper(menuName(currentMenu)) == "LOADING") {
    SwitchPreviousMenu();  // the loading entry follows the level selection
    return;
  }
  // Started from a level (a retry): the menus scene builds the level selection for this state.
  GameManager::Instance().ChangeState(GameState::LEVELSELECTIONMENU);
  if (scenes && !scenes->loadScene(Constants::SCENE_MENU))
    engine::Log::error("MenuManager: the menus scene cannot be loaded either");
}

void MenuManager::BackButtonHandling() {
  // A video card sits over the popup that asked for it: the back key skips the video and does
  // nothing else (the skipped result closes that popup, as every result does).
  if (RewardedVideoAd::HasInstance() && RewardedVideoAd::Instance().SkipShowing()) return;
  GameManager& gm = GameManager::Instance();
  engine::World& w = GameWorld::requireWorld();
  switch (gm.currentGameState) {
    case GameState::MAINMENU:
      if (auto* services = engine::PlatformServices::of(w)) services->quit();
      else engine::Log::warn("MenuManager: no platform services; the back key cannot quit");
      break;
    case GameState::EPISODEMENU:
    case GameState::MODESELECTIONMENU:
    case GameState::VEHICLESELECTIONMENU:
    case GameState::LEVELSETTINGS:
      SwitchPreviousMenu();
      break;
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
    case GameState::LEVELNOTUNLOCKED:
      gm.ChangeState(gm.previousGameState);
      break;
    case GameState::LEVELSELECTIONMENU:
      if (engine::SceneObject* notice = w.findWithTag("NoVideoAvilable")) w.destroy(notice);
      else SwitchPreviousMenu();
      break;
    // The popups over the level complete moment: the rate-us question is put off for later, the
    // share notice closes; the result screen itself stays.
    case GameState::LEVELCOMPLETE:
      if (RateUsLocalize* rateUs = w.findObjectOfType<RateUsLocalize>()) rateUs->LaterClicked();
      break;
    case GameState::TWEETDAILOG:
      if (PopupButtons* notice = w.findObjectOfType<PopupButtons>()) notice->CloseNotice();
      else gm.ChangeState(gm.previousGameState);
      break;
    default:
      break;
  }
}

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
    b.method("ChangeState", static_cast<void (MenuManager::*)()>(&MenuManager::ChangeState));
    b.method("ChangeStateTo", &MenuManager::changeStateByNumber);
    b.method("LoadScene", &MenuManager::LoadScene);
    b.method("BackButtonHandling", &MenuManager::BackButtonHandling);
  });
}
