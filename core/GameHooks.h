// core/GameHooks.h — the calls a lower game folder makes into a higher one. The build keeps the
// folders in layers (core < services < input < menus < hud < surgery < effects < game; see
// docs/design.md): a folder includes only the ones below it. Where a lower piece must reach up
// (a state change shows the state's popup, a level start reports to analytics, the router puts
// off the rate-us question), it calls a slot here instead. The composition root fills every slot
// at start-up (game/InstallHooks.cpp, run by registerGameTypes); until then each slot does
// nothing and answers "nothing there", so a lower folder still works on its own.
//   gameHooks().switchMenu(GameState::PAUSED);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Constants.h"
#include "core/GameState.h"

namespace engine {
class Component;
class Resources;
class SceneObject;
}  // namespace engine

struct GameHooks {
  // services: a design event for analytics (GAManager::LogDesignEvent).
  std::function<void(const std::string& event)> designEvent = [](const std::string&) {};

  // menus, for core: the popup of a state (SubMenusManager::SwitchMenu), the HUD put aside
  // (SubMenusManager::DisableHud), a level that cannot be played reported by the menu router
  // (MenuManager::LoadingFailed; false when there is no router).
  std::function<void(GameState)> switchMenu = [](GameState) {};
  std::function<void()> disableHud = [] {};
  std::function<bool(const std::string& why)> loadingFailed = [](const std::string&) { return false; };
  // menus, for core: after a rewarded video paid, the level buttons and the mode buttons read
  // their unlocks again; the mode the unlock-modes popup offers.
  std::function<void()> refreshLevelButtons = [] {};
  std::function<void()> refreshModeButtons = [] {};
  std::function<GAME_MODE()> offeredMode = [] { return GAME_MODE::NORMAL; };

  // hud, for core: the HUD's level clock value (HUDMenuEventListner::AddTime), the level timer
  // stopped (Timer::stop).
  std::function<void(float seconds)> setLevelTime = [](float) {};
  std::function<void()> stopLevelTimer = [] {};
  // hud, for menus: leaving a level for a menu (result::LeaveLevel), the HUD's script on a HUD
  // object (HUDMenuEventListner), the rate-us question put off (RateUsLocalize::LaterClicked).
  std::function<void(GameState menu)> leaveLevel = [](GameState) {};
  std::function<engine::Component*(engine::SceneObject& hud)> hudScriptOf = [](engine::SceneObject&) {
    return static_cast<engine::Component*>(nullptr);
  };
  std::function<void()> putOffRating = [] {};

  // effects, for surgery: a placed item's sprite fades (SpriteFade::StartFadeImage), when the
  // object has a fade.
  std::function<void(engine::SceneObject&)> fadePlaced = [](engine::SceneObject&) {};

  // game, for core and menus: the template rules that keep a player from being stranded
  // (game/DataRules: StrandingProblems for a level and for a menu). `loaded` reads whether the
  // template loaded at all.
  using Problems = std::function<std::vector<std::string>(engine::Resources&, std::string_view path, bool* loaded)>;
  Problems levelProblems = [](engine::Resources&, std::string_view, bool* loaded) {
    if (loaded) *loaded = true;
    return std::vector<std::string>();
  };
  Problems menuProblems = levelProblems;
};

// The one set of slots, for the whole process.
inline GameHooks& gameHooks() {
  static GameHooks hooks;
  return hooks;
}
