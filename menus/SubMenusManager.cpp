#include "menus/SubMenusManager.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "hud/HUDMenuEventListner.h"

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
  if (auto* old = currentPopup.get()) w.destroy(old);
  currentPopup.reset();

  // Result and pause screens silence the music whatever sound the caller asked for.
  if (state == GameState::CRASHED || state == GameState::LEVELCOMPLETE || state == GameState::PAUSED)
    GameManager::Instance().ChangeState(SoundState::MUTESOUND);
  if (state == GameState::PAUSED) SoundManager::Instance().StopVehicleSound();

  std::string_view path = PopupPath(state);
  if (path.empty()) return;
  engine::Resources& res = GameWorld::resources();
  if (!res.exists(path)) {
    engine::Log::debug("No popup template " + std::string(path) + " yet; nothing shown");
    return;
  }
  currentPopup.reset(res.instantiate(w, path));
}

void SubMenusManager::SetHud(engine::SceneObject* hudObject) {
  hud.reset(hudObject);
  hudScript.reset(hudObject ? hudObject->getComponent<HUDMenuEventListner>() : nullptr);
}

void SubMenusManager::EnableHud() {
  if (auto* h = hudScript.get()) h->onEnable();
}

void SubMenusManager::DestroyHud() {
  if (auto* h = hud.get()) GameWorld::requireWorld().destroy(h);
}

void SubMenusManager::EnableBackground() {
  auto* w = GameWorld::world();
  engine::SceneObject* bg = w ? w->findWithTag("SubMenuBackground") : nullptr;
  if (!bg) return;
  engine::Vec3 p = bg->worldPosition();
  p.z = 0;
  bg->setWorldPosition(p);
}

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
