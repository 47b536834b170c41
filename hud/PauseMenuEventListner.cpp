#include "hud/PauseMenuEventListner.h"

#include "core/ControlScheme.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "hud/ResultActions.h"
#include "menus/SubMenusManager.h"

void PauseMenuEventListner::start() {
  showSound();
  showScheme();
}

void PauseMenuEventListner::showScheme() {
  const int chosen = static_cast<int>(controlscheme::current());
  const engine::Ref<engine::SceneObject>* marks[] = {&steerMark, &tiltMark, &touchMark};
  for (int i = 0; i < 3; ++i)
    if (engine::SceneObject* m = marks[i]->get()) m->setActive(i == chosen);
}

void PauseMenuEventListner::setScheme(int value) {
  UserPrefs::accelerometerFactor = value;
  showScheme();
}

void PauseMenuEventListner::showSound() {
  if (engine::Text* t = soundLabel.get()) t->setText(UserPrefs::isSound ? "Sound: On" : "Sound: Off");
}

bool PauseMenuEventListner::leave() {
  if (leaving_) return false;
  leaving_ = true;
  return true;
}

void PauseMenuEventListner::onClickResume() {
  if (!leave()) return;
  UserPrefs::Save();
  world()->setTimeScale(1);
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::GAMEPLAY);
  result::RestoreSound();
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

void PauseMenuEventListner::ChangeControlToSteer() { setScheme(static_cast<int>(ControlScheme::TapToPlace)); }
void PauseMenuEventListner::ChangeControlToTilt() { setScheme(static_cast<int>(ControlScheme::Drag)); }
void PauseMenuEventListner::ChangeControlToTouch() { setScheme(static_cast<int>(ControlScheme::SteadyHand)); }

void PauseMenuEventListner::onDestroy() {
  // Only managers still alive: a screen torn down with the world makes none.
  if (UserPrefs::isSound && SoundManager::HasInstance()) SoundManager::Instance().PlayVehicleSound();
  if (SubMenusManager::HasInstance()) SubMenusManager::Instance().EnableHud();
}

void PauseMenuEventListner::registerType() {
  engine::registerComponent<PauseMenuEventListner>("PauseMenuEventListner", [](auto& b) {
    b.field("soundBtn", &PauseMenuEventListner::soundBtn);
    b.field("touchControl", &PauseMenuEventListner::touchControl);
    b.field("steerControl", &PauseMenuEventListner::steerControl);
    b.field("tiltControl", &PauseMenuEventListner::tiltControl);
    b.field("steerMark", &PauseMenuEventListner::steerMark);
    b.field("tiltMark", &PauseMenuEventListner::tiltMark);
    b.field("touchMark", &PauseMenuEventListner::touchMark);
    b.field("soundLabel", &PauseMenuEventListner::soundLabel);
    b.method("onClickResume", &PauseMenuEventListner::onClickResume);
    b.method("onClickRestart", &PauseMenuEventListner::onClickRestart);
    b.method("onClickExit", &PauseMenuEventListner::onClickExit);
    b.method("ToggleSound", &PauseMenuEventListner::ToggleSound);
    b.method("ChangeControlToSteer", &PauseMenuEventListner::ChangeControlToSteer);
    b.method("ChangeControlToTilt", &PauseMenuEventListner::ChangeControlToTilt);
    b.method("ChangeControlToTouch", &PauseMenuEventListner::ChangeControlToTouch);
  });
}
