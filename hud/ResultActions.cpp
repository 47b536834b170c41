#include "hud/ResultActions.h"

#include <string>

#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "hud/Timer.h"
#include "menus/SubMenusManager.h"

namespace result {

void FreeResources() { GameWorld::resources().releaseUnused(); }

void RestoreSound() {
  if (!UserPrefs::isAudioDisabled) return;
  UserPrefs::isSound = true;
  UserPrefs::isAudioDisabled = false;
}

void ReplayLevel() {
  UserPrefs::Save();
  engine::World& w = GameWorld::requireWorld();
  w.setTimeScale(1);
  FreeResources();
  SubMenusManager::Instance().DestroyHud();
  FreeResources();
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::LOADING);
  RestoreSound();
  GameWorld::resources().instantiate(w, kLoadingScreen);
}

void LeaveLevel(GameState menu) {
  GameWorld::requireWorld().setTimeScale(1);
  if (engine::AudioSource* engineSound = SoundManager::Instance().vehicleEngineSoundSource.get())
    engineSound->setVolume(0);
  FreeResources();
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(GameState::GAMEPLAYEXIT);
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, menu);
}

void StopLevelTimer() {
  engine::World* w = GameWorld::world();
  if (auto* timer = w ? w->findObjectOfType<Timer>() : nullptr) timer->stop = true;
}

void RestartLevelTimer(float seconds) {
  engine::World& w = GameWorld::requireWorld();
  w.setTimeScale(1);
  if (auto* timer = w.findObjectOfType<Timer>()) {
    timer->timeLeft = seconds;
    timer->stop = false;
  }
}

engine::SceneObject* Show(const char* templatePath) {
  engine::Resources& res = GameWorld::resources();
  if (!res.exists(templatePath)) {
    engine::Log::warn(std::string("No template ") + templatePath + "; nothing shown");
    return nullptr;
  }
  return res.instantiate(GameWorld::requireWorld(), templatePath);
}

void SetAudioVolume(float volume) {
  if (engine::World* w = GameWorld::world()) engine::audio::install(*w).setVolume(volume);
}

float AudioVolume() {
  engine::World* w = GameWorld::world();
  return w ? engine::audio::install(*w).volume() : 1.0f;
}

}  // namespace result
