/*
 * Fills the slots of the shared GameHooks object with small lambdas that forward each call to a
 * manager, a static or a component. The lambdas capture nothing and look up their target when
 * called, so installing needs no world and a later world needs no second install. Where a target
 * component is looked up and missing, the call does nothing.
 */
#include "game/InstallHooks.h"

#include "core/GameHooks.h"
#include "core/GameWorld.h"
#include "effects/SpriteFade.h"
#include "engine/core/World.h"
#include "game/DataRules.h"
#include "hud/HUDMenuEventListner.h"
#include "hud/RateUsLocalize.h"
#include "hud/ResultActions.h"
#include "hud/Timer.h"
#include "menus/LevelSelectionMenuListnerNew.h"
#include "menus/MainMenuEventListner.h"
#include "menus/MenuManager.h"
#include "menus/SubMenusManager.h"
#include "menus/UnlockModesEventListner.h"
#include "services/GAManager.h"

namespace {

// The first `T` in the attached world, or null.
template <class T>
T* find() {
  engine::World* w = GameWorld::world();
  return w ? w->findObjectOfType<T>() : nullptr;
}

// Asks the attached world for the `T` screens on each call; without a world nothing is refreshed.
template <class T>
void refreshAll() {
  if (engine::World* w = GameWorld::world())
    for (T* screen : w->findObjectsOfType<T>()) screen->RefreshStatus();
}

}  // namespace

void installGameHooks() {
  GameHooks& h = gameHooks();
  h.designEvent = [](const std::string& event) { GAManager::Instance().LogDesignEvent(event); };

  h.switchMenu = [](GameState state) { SubMenusManager::Instance().SwitchMenu(state); };
  h.disableHud = [] { SubMenusManager::Instance().DisableHud(); };
  // The result tells the caller whether a menu manager took the message. HasInstance is tested
  // first so that Instance is not called when there is no manager.
  h.loadingFailed = [](const std::string& why) {
    if (!MenuManager::HasInstance()) return false;
    MenuManager::Instance().LoadingFailed(why);
    return true;
  };
  h.refreshLevelButtons = [] { refreshAll<LevelSelectionMenuListnerNew>(); };
  h.refreshModeButtons = [] { refreshAll<MainMenuEventListner>(); };
  h.offeredMode = [] { return UnlockModesEventListner::mode; };

  h.setLevelTime = [](float seconds) {
    if (auto* hud = find<HUDMenuEventListner>()) hud->AddTime(seconds);
  };
  h.stopLevelTimer = [] {
    if (auto* timer = find<Timer>()) timer->stop = true;
  };
  h.leaveLevel = [](GameState menu) { result::LeaveLevel(menu); };
  h.hudScriptOf = [](engine::SceneObject& hud) -> engine::Component* {
    return hud.getComponent<HUDMenuEventListner>();
  };
  h.putOffRating = [] {
    if (auto* rateUs = find<RateUsLocalize>()) rateUs->LaterClicked();
  };

  h.fadePlaced = [](engine::SceneObject& item) {
    if (auto* fade = item.getComponent<SpriteFade>()) fade->StartFadeImage();
  };

  // This slot and the next differ only in the TemplateUse passed on, which selects the level or
  // the menu rules.
  h.levelProblems = [](engine::Resources& res, std::string_view path, bool* loaded) {
    return StrandingProblems(res, path, TemplateUse::Level, loaded);
  };
  h.menuProblems = [](engine::Resources& res, std::string_view path, bool* loaded) {
    return StrandingProblems(res, path, TemplateUse::Menu, loaded);
  };
}
