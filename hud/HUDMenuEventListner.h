// hud/HUDMenuEventListner.h — the in-level HUD on the gameplay scene's HUD canvas. On start it
// hands itself to the popup router (so result screens can restore or remove it), starts the
// gameplay music and loads its own level clock value from the tuning table. On the physics step it
// runs three countdowns: that clock value, a timed activity with its clock-tick sound, and an
// activity bar. The rest are button and task-event handlers: pause, fast-forward, tutorials,
// description overlay, dialogue box, the cardiac-arrest switch to the mini-game HUD, a call
// sequence and show/hide of control panels.
//
// The visible level clock and time-up are the Timer's; `time` here has no display and ends
// nothing. The control-panel objects are kept as configuration; this game's HUD shows none.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class HUDMenuEventListner : public engine::Component {
 public:
  using ObjectRef = engine::Ref<engine::SceneObject>;

  ObjectRef joystick;
  ObjectRef Map;
  ObjectRef lvl1Tutorial;
  ObjectRef lvl1Tutorial_Swipe;
  ObjectRef desc_Overlay;
  float time = 0;  // the HUD's level clock value, seconds
  float barTimer = 0;
  bool activityStarted = false;
  static inline bool startTime = false;  // the clock value runs; false at every HUD start
  ObjectRef DialogueBox;
  ObjectRef buyNewCarTutorial;
  ObjectRef sirenBtn, respawnButton, vehicleExitBtn, shipExitBtn;
  ObjectRef leftSteerBtn, rightSteerBtn, btnFwdDrive, btnRwdDrive;
  ObjectRef callBox;
  ObjectRef receiverBox, receiverBox_2;
  ObjectRef activityTimerBox;
  bool isActivityTimer = false;
  bool isMiniGameTimer = false;
  ObjectRef activityTimerBoxMiniGame;
  engine::Ref<engine::Text> activityTimerMiniGame;
  engine::Ref<engine::Image> activityTimerImage;
  std::vector<engine::Ref<engine::Image>> humanAvatars;
  ObjectRef minigameHUD;
  ObjectRef emergencySymbol;
  ObjectRef WoodMiniGame;

  static constexpr float kFastForwardScale = 3;
  static constexpr float kDescriptionScale = 0.2f;

  void start() override;
  void fixedUpdate() override;
  void onEnable() override {}  // the router re-runs this when it restores the HUD; nothing to do

  void onClickPauseButton();
  void OnPressFastFrwBtn();
  void OnClickSkipTutorial();
  void Enable_Description();
  void EnableLevelStartDesc();
  void OnPressLvlDesOK();
  void OnPressLvl1TutorialOK();
  void OnPressLvl1TutorialSwipe();
  void invokeLvl1TutorialSwipe();
  void Lvl1TutorialSwipe();
  void showDialogue(std::string text);
  void showDialogueAtEnd(std::string text);
  void enableDialogueBox();
  void disableDialogueBox();
  void disableDialogueBoxAtEnd();
  void enableDialogueBoxAtEnd();
  void StartCardiacArrest();
  void ActiveCardiacArrest();
  void StartWoodCutting();
  void Toggl_WoodGame(bool b);
  void startReachCheckpointTimer(float length);
  void startActivityTimer();
  void startActivityBar();
  void doActvity();
  // Replaces the clock value; nothing is added to what is left.
  void AddTime(float Time) { time = Time; }
  void ShowCall();
  void AcceptCall();
  void CallContent();
  void ReceiverBox();
  void ReceiverBoxDeactive();
  void SendTeam();
  void startLevel();
  void ShowBuyNewCarTutorial();
  void deactiveBuyNewCarTutorial();

  // Control panels: show and hide only.
  void DisablePlayerControls();
  void DisableVehicleControls();
  void DisableAllControls();
  void DisableVehicleUI();
  void EnableVehicleControls();
  void EnablePlayerControls();
  void enableRespawnButton(bool value);
  void EnableVehicleExitBtn(bool i);
  void EnableVehicleExitBtn(engine::SceneObject* unused);
  void DisableVehicleExitBtn();
  void OnPressVehicleExitBtn() { DisableVehicleExitBtn(); }
  void OnPressShipExitBtn() { DisableVehicleExitBtn(); }

  float activityTimeLeft() const { return activityTime; }
  bool clockTickRequested() const { return isSoundSet; }

  static void registerType();

 private:
  float animationTimeLimit = 0;  // full length of the current timed activity
  float activityTime = 0;        // seconds left of the timed activity
  bool isSoundSet = false;       // the clock-tick sound was requested; never cleared

  void setTimeScale(float s);
  void showAvatars(bool on);
};
