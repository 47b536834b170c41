/*
 * Takes the player out of the pause by resuming, replaying or leaving, and lets sound and control
 * scheme be changed meanwhile. The ways out pass through leave(), inherited from PauseScreen, so
 * one succeeds; the sound toggle does not and can be tapped repeatedly.
 */
#include "hud/PauseMenuEventListner.h"

#include "core/ControlScheme.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "hud/ResultActions.h"

void PauseMenuEventListner::start() {
  showSound();
  showScheme();
}

void PauseMenuEventListner::showScheme() {
  const int chosen = static_cast<int>(controlscheme::current());
  // Indexed by the scheme's number, so the order must match the ControlScheme values. An
  // unassigned mark is skipped.
  const engine::Ref<engine::SceneObject>* marks[] = {&steerMark, &tiltMark, &touchMark};
  for (int i = 0; i < 3; ++i)
    if (engine::SceneObject* m = marks[i]->get()) m->setActive(i == chosen);
}

void PauseMenuEventListner::showSound() {
  if (engine::Text* t = soundLabel.get()) t->setText(UserPrefs::isSound ? "Sound: On" : "Sound: Off");
}

void PauseMenuEventListner::onClickResume() {
  if (!leave()) return;
  UserPrefs::Save();
  // Time runs again before GAMEPLAY is announced, so play does not restart on a frozen clock.
  world()->setTimeScale(1);
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::GAMEPLAY);
  result::RestoreSound();
  // Reads isSound after RestoreSound(), so a sound setting given back there counts.
  if (UserPrefs::isSound) SoundManager::Instance().GamePlayBgSound();
}

void PauseMenuEventListner::onClickRestart() {
  if (leave()) result::ReplayLevel();
}

void PauseMenuEventListner::onClickExit() {
  if (!leave()) return;
  result::LeaveLevel(GameState::MAINMENU);
  result::RestoreSound();
}

void PauseMenuEventListner::ToggleSound() {
  result::FlipSoundSetting();
  UserPrefs::Save();
  showSound();
}

void PauseMenuEventListner::closing() {
  // Only managers still alive: a screen torn down with the world makes none.
  if (UserPrefs::isSound && SoundManager::HasInstance()) SoundManager::Instance().PlayVehicleSound();
}

void PauseMenuEventListner::registerType() {
  using P = PauseMenuEventListner;
  engine::registerComponent<P>("PauseMenuEventListner", [](auto& b) {
    // The shared pause bindings are made by the helper, which takes this screen's own fields
    // through the callback.
    bindPauseScreen<P>(b, [](auto& own) {
      own.field("steerMark", &P::steerMark);
      own.field("tiltMark", &P::tiltMark);
      own.field("touchMark", &P::touchMark);
      own.field("soundLabel", &P::soundLabel);
    });
  });
}
