/*
 * Keeps at most one popup, chosen by game state, and holds the references to the level's HUD.
 * SwitchMenu removes the old popup, adjusts the sound, looks up the template through PopupPath and
 * creates it; if that fails, PopupFailed takes the player to a screen that can be left. The object
 * is kept across scene loads, so the popup and HUD references outlast a single scene and are
 * replaced through SwitchMenu and SetHud.
 */
#include "menus/SubMenusManager.h"

#include <string>

#include "core/Constants.h"
#include "core/GameHooks.h"
#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/SceneManager.h"
#include "menus/FailureNotice.h"

// Several states may share one template: the five CONFIRM upgrades and VEHICLEUNLOCK all open the
// same confirmation. A state that is not listed has no popup, which SwitchMenu takes as nothing to
// show.
std::string_view SubMenusManager::PopupPath(GameState state) {
  switch (state) {
    case GameState::CRASHED: return "MenusNew/SubMenusNew/LevelCrashMenuNew";
    case GameState::PAUSED: return "MenusNew/SubMenusNew/PauseMenu";
    case GameState::OUTOFCOINS: return "MenusNew/SubMenusNew/OutOfCoins";
    case GameState::LEVELCOMPLETE: return "MenusNew/SubMenusNew/LevelComplete";
    case GameState::LEVELSETTINGS: return "MenusNew/LevelSettings";
    case GameState::EPISODEUNLOCK:
    case GameState::LOCKEDLEVELUNLOCK: return "MenusNew/SubMenusNew/UnlockLevelMenuNew";
    case GameState::UNLOCKMODES: return "MenusNew/SubMenusNew/UnlockModes";
    case GameState::OUTOFCOINSWHEELUPGRADE: return "MenusNew/SubMenusNew/LevelBuyCoin";
    case GameState::CONFIRMENGINEUPGRADE:
    case GameState::CONFIRMSTEERINGUPGRADE:
    case GameState::CONFIRMBRAKESUPGRADE:
    case GameState::CONFIRMCOLORUPGRADE:
    case GameState::CONFIRMWHEELUPGRADE:
    case GameState::VEHICLEUNLOCK: return "MenusNew/SubMenusNew/VehicleUpgradeConfirmation";
    case GameState::NEWEPISODEUNLOCKED: return "MenusNew/SubMenusNew/NewEpisodeUnlocked";
    case GameState::NEWVEHICLEUNLOCKED: return "MenusNew/SubMenusNew/NewVehicleUnlocked";
    case GameState::MODEUNLOCKED: return "MenusNew/SubMenusNew/ModeUnlocked";
    case GameState::EPISODELOCKED: return "MenusNew/SubMenusNew/EpisodeLocked";
    case GameState::LEVELNOTUNLOCKED: return "MenusNew/SubMenusNew/LevelNotUnLocked";
    case GameState::LEVELOUTOFTIME: return "MenusNew/SubMenusNew/LevelOutOfTime";
    default: return {};
  }
}

void SubMenusManager::start() {
  if (auto* w = world()) w->keepAcrossLoads(&object());
}

void SubMenusManager::SwitchMenu(GameState state) {
  engine::World& w = GameWorld::requireWorld();
  // Done before the new state is looked at, so a state without a popup, GAMEPLAY for example,
  // simply closes the one that is up.
  if (auto* old = currentPopup.get()) w.destroy(old);
  currentPopup.reset();

  // Result and pause screens silence the music whatever sound the caller asked for.
  if (state == GameState::CRASHED || state == GameState::LEVELCOMPLETE || state == GameState::PAUSED)
    GameManager::Instance().ChangeState(SoundState::MUTESOUND);
  if (state == GameState::PAUSED) SoundManager::Instance().StopVehicleSound();

  std::string_view path = PopupPath(state);
  if (path.empty()) return;
  engine::Resources& res = GameWorld::resources();
  // A template that does not exist is only a debug message and the state stays; PopupFailed is for
  // one that exists but cannot be created.
  if (!res.exists(path)) {
    engine::Log::debug("No popup template " + std::string(path) + " yet; nothing shown");
    return;
  }
  currentPopup.reset(res.instantiate(w, path));
  if (!currentPopup.get()) PopupFailed(path);
}

// A popup whose template is there but does not load would leave a screen with no way out (a
// pause with no resume, a result with no Continue): the log says why, a notice says what, and the
// player goes back: out of a level to the level selection, else to the screen before.
void SubMenusManager::PopupFailed(std::string_view path) {
  GameManager& gm = GameManager::Instance();
  // Worked out before anything is left, because leaving the level can change the active scene and
  // the notice at the end still needs the answer.
  const bool inLevel = GameWorld::sceneManager() &&
                       GameWorld::sceneManager()->activeSceneName() == Constants::SCENE_EPISODE1;
  engine::Log::error("SubMenusManager: the popup '" + std::string(path) +
                     "' cannot be shown (the log above says why); back to " +
                     (inLevel ? "the level selection" : "the screen before"));
  // The way back changes the state, and if that ends in another popup that fails, this stops the
  // two from calling each other without end. The second failure is still logged, as the log line
  // comes first.
  if (recovering_) return;
  recovering_ = true;
  if (inLevel) {
    gameHooks().leaveLevel(GameState::LEVELSELECTIONMENU);
  } else {
    // The popup may have been opened with time stopped, and the screen returned to needs it
    // running.
    GameWorld::requireWorld().setTimeScale(1);
    // When the previous state equals the current one, going back would ask for the same failed
    // popup, so MAINMENU is used. With LEVELSELECTIONMENU before OUTOFCOINS the player returns to
    // LEVELSELECTIONMENU; with OUTOFCOINS in both, to MAINMENU.
    gm.ChangeState(gm.previousGameState != gm.currentGameState ? gm.previousGameState : GameState::MAINMENU);
  }
  recovering_ = false;
  FailureNotice::Show(
      inLevel ? "This screen could not be opened: the game's data is damaged. You are back at the level selection."
              : "This screen could not be opened: the game's data is damaged.",
      FailureNotice::After::Close);
}

// Object and script are set as a pair, so EnableHud never reaches the script of an earlier HUD.
// Null clears both.
void SubMenusManager::SetHud(engine::SceneObject* hudObject) {
  hud.reset(hudObject);
  hudScript.reset(hudObject ? gameHooks().hudScriptOf(*hudObject) : nullptr);
}

// Calls the script's onEnable directly; the HUD object's active flag is not changed here.
void SubMenusManager::EnableHud() {
  if (auto* h = hudScript.get()) h->onEnable();
}

void SubMenusManager::DestroyHud() {
  if (auto* h = hud.get()) GameWorld::requireWorld().destroy(h);
}

// Moves the tagged background to world depth 0 and keeps its x and y. With no world or no such
// object it does nothing.
void SubMenusManager::EnableBackground() {
  auto* w = GameWorld::world();
  engine::SceneObject* bg = w ? w->findWithTag("SubMenuBackground") : nullptr;
  if (!bg) return;
  engine::Vec3 p = bg->worldPosition();
  p.z = 0;
  bg->setWorldPosition(p);
}

// The form bound for data, which gives the state as a number; one that matches no state leaves the
// current popup up.
void SubMenusManager::switchMenuByNumber(int state) {
  if (auto s = gameStateFromNumber(state, "SubMenusManager.SwitchMenu")) SwitchMenu(*s);
}

void SubMenusManager::registerType() {
  engine::registerComponent<SubMenusManager>("SubMenusManager", [](auto& b) {
    b.field("currentPopup", &SubMenusManager::currentPopup);
    b.field("hud", &SubMenusManager::hud);
    b.field("hudScript", &SubMenusManager::hudScript);
    b.field("socialManager", &SubMenusManager::socialManager);
    b.method("SwitchMenu", &SubMenusManager::switchMenuByNumber);
    b.method("SetHud", &SubMenusManager::SetHud);
    b.method("DisableHud", &SubMenusManager::DisableHud);
    b.method("EnableHud", &SubMenusManager::EnableHud);
    b.method("DestroyHud", &SubMenusManager::DestroyHud);
    b.method("EnableBackground", &SubMenusManager::EnableBackground);
    b.method("SetSocialManager", &SubMenusManager::SetSocialManager);
  });
}
