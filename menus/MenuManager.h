// menus/MenuManager.h — the full-screen menus of the menus scenes: main menu, level selection and
// the loading entry, in the order MenusArray gives. It moves forward and back in that sequence,
// reads the game state from the name of the menu it shows (a template named "MainMenu" stands for
// MAINMENU; reaching an entry named "Loading" starts the level loading), rebuilds the menu of the
// current state when the menus scene is entered again, and handles the back key for the whole game.
// A window that loses focus or is minimised during GAMEPLAY pauses the level as the back key would.
//
// It starts the menus when its object starts and is kept across scene loads, so exactly one lives
// from the first menus scene on. Every index into MenusArray is checked: a step that would leave
// the sequence is logged and changes nothing.
#pragma once

#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/SingeltonBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ResourceRefs.h"

class MenuManager : public SingeltonBase<MenuManager> {
 public:
  std::vector<engine::TemplateRef> MenusArray;
  int currentMenu = 0;
  bool isVehicleMenuPresent = false;  // the ward screen comes between operations (skip, next); else straight on
  engine::Ref<engine::SceneObject> currentMenuObject;

  static constexpr const char* kLoadingScreen = "MenusNew/Loading";
  // Every template the router creates by path (menus of the states it is entered in, the loading
  // screens): the game cannot run without them.
  static std::vector<std::string_view> TemplatePaths();
  // Of those, the loading screens, which must hold a LoadingMenuEventListner.
  static std::vector<std::string_view> LoadingScreenPaths();

  void start() override;
  void update() override;

  // The menu of the current game state, for a menus scene that was just entered.
  void StartNewMenus();
  void SwitchNextMenu();
  void SwitchPreviousMenu();
  void ReloadCurrentMenu();
  // The game state named by the current menu (see the .cpp for which names act).
  void ChangeState();
  void ChangeState(GameState state);
  // Brings up the loading screen, which loads the gameplay scene. `waitTime` is unused.
  void LoadScene(float waitTime);
  void BackButtonHandling();
  // A level that cannot be loaded (no loading screen, or no gameplay scene): logs `why`, clears
  // the loading flag and brings back the level selection the player came from, so the game never
  // stays stuck in LOADING with the back key off.
  void LoadingFailed(const std::string& why);
  // A menu that cannot be shown (it does not load, or would strand the player): logged, a notice,
  // and back to the main menu; when the main menu itself fails, the notice offers to quit.
  void MenuFailed(const std::string& path);

  // The root name of MenusArray[index]'s template ("MainMenu"); "" when there is none.
  std::string menuName(int index) const;

  static void registerType();

 private:
  // While the level selection shows and while the loading screen it leads to runs (until the
  // gameplay scene is the active one), the loading screen's pictures are asked for ahead at the
  // screen's size (again when it changes), so they are made before the Operate tap; the ask goes
  // once the level plays.
  void readyLoadingScreen();
  engine::Vec2 aheadFor_;  // the screen size the standing ask is for; 0: none
  engine::Routine loadSceneRoutine();
  engine::SceneObject* createFromPath(const std::string& path);
  engine::SceneObject* createMenu(const std::string& path, engine::SceneObject* parent);
  void showMenuOrFail(const std::string& path, engine::SceneObject* parent);
  std::string entryPath(int index) const;
  bool recoveringMenu_ = false;
  void destroyCurrentMenu();
  void changeStateByNumber(int state);
  bool validIndex(int index, const char* step) const;
};
