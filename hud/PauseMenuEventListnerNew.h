// hud/PauseMenuEventListnerNew.h — the other pause screen: it silences the whole output through
// the listener's volume while it is up, resumes to the state before the pause, restarts by
// reloading the active scene, and exits to the ward screen ("Next patient, doctor!": operations
// or the main menu; its state keeps the stored name VEHICLESELECTIONMENU); its buttons send
// analytics. The volume comes back when the screen goes, however it goes (the back key too),
// as long as sound is on. The first of Resume, Restart and Exit wins.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class PauseMenuEventListnerNew : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> soundBtn, touchControl, steerControl, tiltControl;

  void awake() override;
  void onDestroy() override;

  void onClickResume();
  void onClickRestart();
  void onClickExit();
  void ToggleSound();
  void ChangeControlToSteer();
  void ChangeControlToTilt();
  void ChangeControlToTouch();

  static void registerType();

 private:
  bool leaving_ = false;
};
