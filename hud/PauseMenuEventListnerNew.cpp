#include "hud/PauseMenuEventListnerNew.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "hud/ResultActions.h"
#include "services/GAManager.h"

void PauseMenuEventListnerNew::awake() { result::SetAudioVolume(0); }

void PauseMenuEventListnerNew::onClickResume() {
  if (!leave()) return;
  UserPrefs::Save();
  world()->setTimeScale(1);
  if (UserPrefs::isSound) result::SetAudioVolume(1);
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, gm.previousGameState);
  GAManager::Instance().LogDesignEvent("PauseMenu:Resume");
}

void PauseMenuEventListnerNew::onClickRestart() {
  if (!leave()) return;
  engine::World& w = *world();
  auto step = [](auto&& fn) {
    engine::Log::info("Pause Game");
    fn();
    engine::Log::info("Pause Game");
  };
  step([&] {
    if (engine::SceneManager* scenes = GameWorld::sceneManager()) scenes->loadScene(scenes->activeSceneBuildIndex());
  });
  step([] { UserPrefs::Save(); });
  step([&] { w.setTimeScale(1); });
  step([] { result::FreeResources(); });
  step([&] {
    if (engine::SceneObject* hud = w.findWithTag("Hud")) w.destroy(hud);
  });
  step([] { result::FreeResources(); });
  step([] { GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::GAMEPLAY); });
  step([] {
    if (UserPrefs::isSound) result::SetAudioVolume(1);
  });
}

void PauseMenuEventListnerNew::onClickExit() {
  if (!leave()) return;
  result::LeaveLevel(GameState::VEHICLESELECTIONMENU);
  if (UserPrefs::isSound) result::SetAudioVolume(1);
  GAManager::Instance().LogDesignEvent("PauseMenu:Abort");
  // GAMEPLAYEXIT has already asked for the menus scene; a second load would rebuild it twice.
}

void PauseMenuEventListnerNew::ToggleSound() {
  GameManager& gm = GameManager::Instance();
  if (UserPrefs::isSound) {
    UserPrefs::isSound = false;
    result::SetAudioVolume(0);
    gm.ChangeState(SoundState::MUTESOUND);
  } else {
    UserPrefs::isSound = true;
    result::SetAudioVolume(1);
    gm.ChangeState(SoundState::UNMUTESOUND);
  }
  UserPrefs::Save();
}

void PauseMenuEventListnerNew::schemeChosen(ControlScheme scheme) {
  // The events name the buttons as the design does.
  const char* button = scheme == ControlScheme::TapToPlace ? "Steer" : scheme == ControlScheme::Drag ? "Tilt" : "Touch";
  GAManager::Instance().LogDesignEvent(std::string("PauseMenu:Controls:") + button);
}

void PauseMenuEventListnerNew::closing() {
  // A screen closed some other way (the back key) must not leave the game silent.
  if (UserPrefs::isSound && GameWorld::world()) result::SetAudioVolume(1);
}

void PauseMenuEventListnerNew::registerType() {
  using P = PauseMenuEventListnerNew;
  engine::registerComponent<P>("PauseMenuEventListnerNew", [](auto& b) { bindPauseScreen<P>(b, [](auto&) {}); });
}
