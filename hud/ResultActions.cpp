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
#include "hud/HUDManager.h"
#include "hud/Timer.h"
#include "menus/SubMenusManager.h"

namespace result {

void FreeResources() { GameWorld::resources().releaseUnused(); }

void FlipSoundSetting() {
  GameManager& gm = GameManager::Instance();
  if (UserPrefs::isSound) {
    gm.ChangeState(SoundState::MUTESOUND);
    UserPrefs::isSound = false;
  } else {
    gm.ChangeState(SoundState::UNMUTESOUND);
    UserPrefs::isSound = true;
  }
  // The output's volume follows the switch on every screen that has one, so sound switched off
  // on one screen and on on another is heard again.
  SetAudioVolume(UserPrefs::isSound ? 1.0f : 0.0f);
}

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

namespace {
Timer* levelTimer() {
  HUDManager* hud = HUDManager::get();
  return hud ? hud->timer.get() : nullptr;
}
}  // namespace

std::optional<float> LevelTimeLeft() {
  if (Timer* timer = levelTimer()) return timer->timeLeft;
  return std::nullopt;
}

void StopLevelTimer() {
  if (Timer* timer = levelTimer()) timer->Stop_Timer();
}

void RestartLevelTimer(float seconds) {
  GameWorld::requireWorld().setTimeScale(1);
  if (Timer* timer = levelTimer()) timer->startTimer(seconds);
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
