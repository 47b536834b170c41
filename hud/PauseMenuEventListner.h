// hud/PauseMenuEventListner.h — the pause screen ("MenusNew/SubMenusNew/PauseMenu"), opened for
// PAUSED with the time scale already 0: Resume back to GAMEPLAY, Restart through a new loading
// screen, Exit to the main menu, the sound toggle and the three control schemes (Tap to place,
// Drag, Steady hand under the Steer, Tilt and Touch buttons: core/ControlScheme), the chosen one
// marked (`steerMark`, `tiltMark`, `touchMark`, optional). What it shares with the other pause
// screen (the first leaving action wins, the scheme buttons, the HUD back) is hud/PauseScreen.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "hud/PauseScreen.h"

class PauseMenuEventListner : public PauseScreen {
 public:
  engine::Ref<engine::SceneObject> steerMark, tiltMark, touchMark;
  engine::Ref<engine::Text> soundLabel;  // "Sound: On" / "Sound: Off" (optional)

  void start() override;

  void onClickResume();
  void onClickRestart();
  void onClickExit();
  void ToggleSound();

  static void registerType();

 private:
  void schemeChosen(ControlScheme) override { showScheme(); }
  void closing() override;
  void showSound();
  void showScheme();
};
