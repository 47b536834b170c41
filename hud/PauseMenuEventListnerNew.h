// hud/PauseMenuEventListnerNew.h — the other pause screen: it silences the whole output through
// the listener's volume while it is up, resumes to the state before the pause, restarts by
// reloading the active scene, and exits to the ward screen ("Next patient, doctor!": operations
// or the main menu; its state keeps the stored name VEHICLESELECTIONMENU); its buttons send
// analytics. The volume comes back when the screen goes, however it goes (the back key too),
// as long as sound is on. What it shares with the other pause screen (the first leaving action
// wins, the scheme buttons, the HUD back) is hud/PauseScreen.
#pragma once

#include "hud/PauseScreen.h"

class PauseMenuEventListnerNew : public PauseScreen {
 public:
  void awake() override;

  void onClickResume();
  void onClickRestart();
  void onClickExit();
  void ToggleSound();

  static void registerType();

 private:
  void schemeChosen(ControlScheme scheme) override;
  void closing() override;
};
