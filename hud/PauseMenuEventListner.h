// hud/PauseMenuEventListner.h — the pause screen ("MenusNew/SubMenusNew/PauseMenu"), opened for
// PAUSED with the time scale already 0: Resume back to GAMEPLAY, Restart through a new loading
// screen, Exit to the main menu, the sound toggle and the three control schemes (Tap to place,
// Drag, Steady hand under the Steer, Tilt and Touch buttons: core/ControlScheme), the chosen one
// marked (`steerMark`, `tiltMark`, `touchMark`, optional).
// The first of Resume, Restart and Exit wins: later taps on a leaving screen do nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class PauseMenuEventListner : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> soundBtn, touchControl, steerControl, tiltControl;
  engine::Ref<engine::SceneObject> steerMark, tiltMark, touchMark;
  engine::Ref<engine::Text> soundLabel;  // "Sound: On" / "Sound: Off" (optional)

  void start() override;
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
  void showSound();
  void setScheme(int value);
  void showScheme();
  bool leave();

  bool leaving_ = false;
};
