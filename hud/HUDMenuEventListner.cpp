/*
 * Runs the in-level countdowns and steps the HUD through its timed panel sequences. Most handlers
 * only switch scene objects through show(); longer sequences move on by scheduling the next
 * handler by name, and those names are the ones bound in registerType(), so a rename has to touch
 * both places. fixedUpdate() drains clocks that other methods arm: startTime releases the level
 * value loaded in start(), isActivityTimer releases the timed activity, and startActivityBar()
 * fills barTimer. startTime is static and therefore shared by all instances, while the other timer
 * state belongs to the component.
 */
#include "hud/HUDMenuEventListner.h"

#include "core/GameWorld.h"
#include "engine/core/StaticReset.h"
#include <cmath>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "hud/HUDManager.h"
#include "hud/Timer.h"
#include "menus/SubMenusManager.h"
#include "services/GAManager.h"

namespace {
// An unset reference is skipped, so a HUD template may leave out a panel and the handlers that
// switch it still run.
void show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (engine::SceneObject* o = obj.get()) o->setActive(on);
}

// Enables the nearest canvas on `obj` or above it.
void enableCanvasAbove(engine::SceneObject* obj) {
  if (!obj) return;
  // Only the canvas component is switched on here; the object's own active flag is untouched,
  // which is why callers pair this with show().
  if (auto* canvas = obj->getComponentInParent<engine::Canvas>()) canvas->setEnabled(true);
}

// Whole seconds past the whole minutes, as the timed activity shows them.
int secondsPastMinute(float t) { return static_cast<int>(std::floor(std::fmod(t, 60.0f))); }
}  // namespace

void HUDMenuEventListner::setTimeScale(float s) { world()->setTimeScale(s); }

void HUDMenuEventListner::start() {
  // The level value loaded below stays frozen until a tutorial handler sets this flag:
  // OnPressLvl1TutorialOK(), or Lvl1TutorialSwipe() on levels other than 1.
  startTime = false;
  GameManager::Instance().CPShown = false;
  engine::Log::error("Cp False");
  if (UserPrefs::isSound) SoundManager::Instance().GamePlayBgSound();
  // Looked up by episode and level, so both must already be chosen when the HUD starts.
  time = Constants::TimePerLevel(UserPrefs::currentEpisode, UserPrefs::currentLevel);
  SubMenusManager::Instance().SetHud(&object());
}

// The countdowns are independent of each other. The timed activity comes last because its early
// return leaves the method: anything added below that return runs only while an activity is on.
void HUDMenuEventListner::fixedUpdate() {
  const float step = world()->time().deltaTime;
  if (activityStarted) {
    barTimer -= step;
    // The test is strict, so a bar that lands on exactly 0 stays active for one more step.
    if (barTimer < 0) activityStarted = false;
  }
  // The last step may carry the value slightly below zero: 0.01 left and a step of 0.02 gives
  // -0.01, after which it stands still.
  if (startTime && time > 0) time -= step;
  if (!isActivityTimer) return;
  if (activityTime > 0) {
    activityTime -= step;
    // isSoundSet makes the tick request go out once instead of on each step that follows.
    if (secondsPastMinute(activityTime) < 6 && !isSoundSet) {
      GameManager::Instance().ChangeState(SoundState::CLOCKTICK);
      isSoundSet = true;
    }
    // The fill grows as time is used up: with 5 seconds left of 20 it is 1 - 5/20 = 0.75.
    if (isMiniGameTimer) {
      // A timed activity started without a length has nothing to show as progress.
      if (engine::Image* img = activityTimerImage.get())
        img->fillAmount = animationTimeLimit > 0 ? 1 - activityTime / animationTimeLimit : 1;
      if (engine::Text* t = activityTimerMiniGame.get()) t->setText(std::to_string(secondsPastMinute(activityTime)));
    }
  } else {
    // Reached on each step after the time has run out, until doActvity() clears isActivityTimer,
    // so whatever is done here has to bear repetition.
    GameManager::Instance().ChangeState(SoundState::STOPLOOP);
    if (isMiniGameTimer)
      if (engine::Text* t = activityTimerMiniGame.get()) t->setText("0");
  }
}

void HUDMenuEventListner::onClickPauseButton() {
  GameManager& gm = GameManager::Instance();
  // Pausing is accepted from running gameplay only; a second tap while paused changes neither the
  // time scale nor the state.
  if (gm.currentGameState != GameState::GAMEPLAY) return;
  setTimeScale(0);
  gm.ChangeState(SoundState::BUTTONCLICKSOUND, GameState::PAUSED);
}

// Sets a fixed scale and does not toggle: a second press leaves the game at the same speed.
void HUDMenuEventListner::OnPressFastFrwBtn() { setTimeScale(kFastForwardScale); }

void HUDMenuEventListner::OnClickSkipTutorial() { UserPrefs::isTutorialShown = true; }

void HUDMenuEventListner::Enable_Description() {
  show(desc_Overlay, true);
  // At 0.2, one second of game time takes five real seconds, so the game goes on slowly behind the
  // overlay instead of stopping.
  setTimeScale(kDescriptionScale);
}

// Clears both control sets and slows the game, but does not open desc_Overlay;
// Enable_Description() does that.
void HUDMenuEventListner::EnableLevelStartDesc() {
  DisablePlayerControls();
  DisableVehicleControls();
  setTimeScale(kDescriptionScale);
}

// Opens the joystick step of the tutorial, either directly or at the end of the swipe step. The
// level value still waits for OnPressLvl1TutorialOK().
void HUDMenuEventListner::OnPressLvlDesOK() {
  show(lvl1Tutorial, true);
  show(joystick, true);
  // Looks at the joystick's direct parent only, unlike enableCanvasAbove(), which searches further
  // up.
  if (engine::SceneObject* stick = joystick.get())
    if (engine::SceneObject* parent = stick->parent())
      if (auto* canvas = parent->getComponent<engine::Canvas>()) canvas->setEnabled(true);
}

void HUDMenuEventListner::OnPressLvl1TutorialOK() {
  show(lvl1Tutorial, false);
  startTime = true;
  GAManager::Instance().LogDesignEvent("Joystick Tutorial Cleared:Level" + std::to_string(UserPrefs::currentLevel));
}

void HUDMenuEventListner::OnPressLvl1TutorialSwipe() { schedule("invokeLvl1TutorialSwipe", 1); }

// Hands over from the swipe step to the joystick step; OnPressLvlDesOK() brings back the joystick
// that Lvl1TutorialSwipe() hid.
void HUDMenuEventListner::invokeLvl1TutorialSwipe() {
  GAManager::Instance().LogDesignEvent("Swipe Tutorial Cleared:Level" + std::to_string(UserPrefs::currentLevel));
  show(lvl1Tutorial_Swipe, false);
  OnPressLvlDesOK();
}

// Level 1 goes through the whole chain before its value runs: this method,
// OnPressLvl1TutorialSwipe(), a one-second delay, invokeLvl1TutorialSwipe(), OnPressLvlDesOK(),
// then OnPressLvl1TutorialOK(). Other levels start it at once.
void HUDMenuEventListner::Lvl1TutorialSwipe() {
  if (UserPrefs::currentLevel == 1) {
    show(lvl1Tutorial_Swipe, true);
    show(joystick, false);
  } else {
    startTime = true;
  }
}

// Opens the box after half a second; the string is not used, so the box shows whatever text it
// already holds.
void HUDMenuEventListner::showDialogue(std::string) { schedule("enableDialogueBox", 0.5f); }
// Schedules the box to be hidden nine seconds from now; it does not open it.
void HUDMenuEventListner::showDialogueAtEnd(std::string) { schedule("disableDialogueBox", 9); }
void HUDMenuEventListner::enableDialogueBox() { show(DialogueBox, true); }
void HUDMenuEventListner::disableDialogueBox() { show(DialogueBox, false); }
void HUDMenuEventListner::disableDialogueBoxAtEnd() { show(DialogueBox, false); }

// Opens the box at once and lets it close itself after three seconds.
void HUDMenuEventListner::enableDialogueBoxAtEnd() {
  show(DialogueBox, true);
  schedule("disableDialogueBoxAtEnd", 3);
}

void HUDMenuEventListner::StartCardiacArrest() {
  show(emergencySymbol, true);
  // The level's own monitor agrees with the banner: no pulse, a flat line, until the heart is back.
  if (HUDManager* hud = HUDManager::get())
    if (Timer* timer = hud->timer.get()) timer->ShowNoPulse();
  // The banner stands for three seconds, then ActiveCardiacArrest() replaces it with the mini-game
  // HUD.
  schedule("ActiveCardiacArrest", 3);
}

void HUDMenuEventListner::ActiveCardiacArrest() {
  show(emergencySymbol, false);
  show(minigameHUD, true);
}

void HUDMenuEventListner::StartWoodCutting() { show(WoodMiniGame, true); }
void HUDMenuEventListner::Toggl_WoodGame(bool b) { show(WoodMiniGame, b); }

void HUDMenuEventListner::startReachCheckpointTimer(float length) {
  // Length and time left start out equal, so the progress image begins at 0.
  animationTimeLimit = activityTime = length;
  // isMiniGameTimer picks the box here, so it has to be set before this call.
  show(isMiniGameTimer ? activityTimerBoxMiniGame : activityTimerBox, true);
  isActivityTimer = true;
}

// Sets no length: the countdown goes on from whatever activityTime holds, for example what was
// left when doActvity() stopped it. At 0 it goes straight to the run-out branch of fixedUpdate().
void HUDMenuEventListner::startActivityTimer() {
  show(activityTimerBox, true);
  isActivityTimer = true;
}

void HUDMenuEventListner::startActivityBar() {
  activityStarted = true;
  // The bar borrows the length given to startReachCheckpointTimer(), which has to come first; with
  // the initial 0 the bar ends on its first step.
  barTimer = animationTimeLimit;
}

// Stops the countdown but keeps the remaining seconds, so activityTimeLeft() still reports them
// afterwards.
void HUDMenuEventListner::doActvity() {
  isActivityTimer = false;
  show(activityTimerBox, false);
}

void HUDMenuEventListner::showAvatars(bool on) {
  // Bounded by the list size as well as by two, so a template with fewer avatars works and further
  // entries are left alone.
  for (size_t i = 0; i < 2 && i < humanAvatars.size(); ++i)
    if (engine::Image* img = humanAvatars[i].get()) img->object().setActive(on);
}

// First step of the call sequence. AcceptCall() closes the call box, ReceiverBox() follows after
// 1.5 seconds, and five seconds later ReceiverBoxDeactive() passes on to SendTeam(), whose box
// stays up until startLevel().
void HUDMenuEventListner::ShowCall() {
  showAvatars(true);
  show(callBox, true);
}

void HUDMenuEventListner::AcceptCall() { CallContent(); }

void HUDMenuEventListner::CallContent() {
  show(callBox, false);
  schedule("ReceiverBox", 1.5f);
}

void HUDMenuEventListner::ReceiverBox() {
  show(receiverBox, true);
  schedule("ReceiverBoxDeactive", 5);
}

void HUDMenuEventListner::ReceiverBoxDeactive() {
  show(receiverBox, false);
  SendTeam();
}

void HUDMenuEventListner::SendTeam() {
  // Hidden here as well because SendTeam() is bound by name and can be called without going
  // through ReceiverBoxDeactive().
  show(receiverBox, false);
  show(receiverBox_2, true);
}

// Ends the call sequence by removing what SendTeam() and ShowCall() put up; it starts no clock.
void HUDMenuEventListner::startLevel() {
  show(receiverBox_2, false);
  showAvatars(false);
}

void HUDMenuEventListner::ShowBuyNewCarTutorial() {
  show(buyNewCarTutorial, true);
  setTimeScale(0);
}

void HUDMenuEventListner::deactiveBuyNewCarTutorial() {
  show(buyNewCarTutorial, false);
  // Returns to normal speed whatever the scale was before the tutorial, so an earlier fast-forward
  // does not come back.
  setTimeScale(1);
}

void HUDMenuEventListner::DisablePlayerControls() { show(joystick, false); }

void HUDMenuEventListner::DisableVehicleControls() {
  // The list holds addresses, so the references themselves are not copied.
  for (auto* b : {&btnFwdDrive, &btnRwdDrive, &leftSteerBtn, &rightSteerBtn}) show(*b, false);
}

void HUDMenuEventListner::DisableAllControls() {
  DisablePlayerControls();
  DisableVehicleControls();
}

// Goes further than DisableVehicleControls(), which leaves the siren button and the map on screen.
void HUDMenuEventListner::DisableVehicleUI() {
  DisableVehicleControls();
  show(sirenBtn, false);
  show(Map, false);
}

// Walking and driving controls exclude each other: this hides the joystick, and
// EnablePlayerControls() hides the driving set, the map and the siren button.
void HUDMenuEventListner::EnableVehicleControls() {
  DisablePlayerControls();
  for (auto* b : {&btnFwdDrive, &btnRwdDrive, &leftSteerBtn, &rightSteerBtn, &sirenBtn, &Map}) show(*b, true);
  // An active map still draws nothing under a disabled canvas, so the canvas above it is enabled
  // too.
  enableCanvasAbove(Map.get());
}

void HUDMenuEventListner::EnablePlayerControls() {
  enableCanvasAbove(joystick.get());
  show(joystick, true);
  DisableVehicleControls();
  show(Map, false);
  show(sirenBtn, false);
}

void HUDMenuEventListner::enableRespawnButton(bool value) { show(respawnButton, value); }

// Shows one of the two buttons and leaves the other as it was; DisableVehicleExitBtn() hides both,
// so its callers need not know which one was shown.
void HUDMenuEventListner::EnableVehicleExitBtn(bool i) { show(i ? shipExitBtn : vehicleExitBtn, true); }
void HUDMenuEventListner::EnableVehicleExitBtn(engine::SceneObject*) { show(vehicleExitBtn, true); }

void HUDMenuEventListner::DisableVehicleExitBtn() {
  show(vehicleExitBtn, false);
  show(shipExitBtn, false);
}

void HUDMenuEventListner::registerType() {
  using H = HUDMenuEventListner;
  // A static outlives the scene's component, so creating a new HUD does not reset it; it is
  // cleared together with the other level statics.
  engine::registerStaticReset(
      "HUDMenuEventListner", [] { startTime = false; }, GameWorld::kLevelStatics);
  engine::registerComponent<H>("HUDMenuEventListner", [](auto& b) {
    b.field("joystick", &H::joystick);
    b.field("Map", &H::Map);
    b.field("lvl1Tutorial", &H::lvl1Tutorial);
    b.field("lvl1Tutorial_Swipe", &H::lvl1Tutorial_Swipe);
    b.field("desc_Overlay", &H::desc_Overlay);
    // A value set in data lasts only until start(), which replaces it with the one from the tuning
    // table.
    b.field("time", &H::time);
    b.field("barTimer", &H::barTimer);
    b.field("activityStarted", &H::activityStarted);
    b.field("DialogueBox", &H::DialogueBox);
    b.field("buyNewCarTutorial", &H::buyNewCarTutorial);
    b.field("sirenBtn", &H::sirenBtn);
    b.field("respawnButton", &H::respawnButton);
    b.field("vehicleExitBtn", &H::vehicleExitBtn);
    b.field("shipExitBtn", &H::shipExitBtn);
    b.field("leftSteerBtn", &H::leftSteerBtn);
    b.field("rightSteerBtn", &H::rightSteerBtn);
    b.field("btnFwdDrive", &H::btnFwdDrive);
    b.field("btnRwdDrive", &H::btnRwdDrive);
    b.field("callBox", &H::callBox);
    b.field("receiverBox", &H::receiverBox);
    b.field("receiverBox_2", &H::receiverBox_2);
    b.field("activityTimerBox", &H::activityTimerBox);
    b.field("isActivityTimer", &H::isActivityTimer);
    b.field("isMiniGameTimer", &H::isMiniGameTimer);
    b.field("activityTimerBoxMiniGame", &H::activityTimerBoxMiniGame);
    b.field("activityTimerMiniGame", &H::activityTimerMiniGame);
    b.field("activityTimerImage", &H::activityTimerImage);
    b.field("humanAvatars", &H::humanAvatars);
    b.field("minigameHUD", &H::minigameHUD);
    b.field("emergencySymbol", &H::emergencySymbol);
    b.field("WoodMiniGame", &H::WoodMiniGame);
    b.method("onClickPauseButton", &H::onClickPauseButton);
    b.method("OnPressFastFrwBtn", &H::OnPressFastFrwBtn);
    b.method("OnClickSkipTutorial", &H::OnClickSkipTutorial);
    b.method("Enable_Description", &H::Enable_Description);
    b.method("EnableLevelStartDesc", &H::EnableLevelStartDesc);
    b.method("OnPressLvlDesOK", &H::OnPressLvlDesOK);
    b.method("OnPressLvl1TutorialOK", &H::OnPressLvl1TutorialOK);
    b.method("OnPressLvl1TutorialSwipe", &H::OnPressLvl1TutorialSwipe);
    b.method("invokeLvl1TutorialSwipe", &H::invokeLvl1TutorialSwipe);
    b.method("Lvl1TutorialSwipe", &H::Lvl1TutorialSwipe);
    b.method("showDialogue", &H::showDialogue);
    b.method("showDialogueAtEnd", &H::showDialogueAtEnd);
    b.method("enableDialogueBox", &H::enableDialogueBox);
    b.method("disableDialogueBox", &H::disableDialogueBox);
    b.method("disableDialogueBoxAtEnd", &H::disableDialogueBoxAtEnd);
    b.method("enableDialogueBoxAtEnd", &H::enableDialogueBoxAtEnd);
    b.method("StartCardiacArrest", &H::StartCardiacArrest);
    b.method("ActiveCardiacArrest", &H::ActiveCardiacArrest);
    b.method("StartWoodCutting", &H::StartWoodCutting);
    b.method("Toggl_WoodGame", &H::Toggl_WoodGame);
    b.method("startReachCheckpointTimer", &H::startReachCheckpointTimer);
    b.method("startActivityTimer", &H::startActivityTimer);
    b.method("startActivityBar", &H::startActivityBar);
    b.method("doActvity", &H::doActvity);
    b.method("AddTime", &H::AddTime);
    b.method("ShowCall", &H::ShowCall);
    b.method("AcceptCall", &H::AcceptCall);
    b.method("CallContent", &H::CallContent);
    b.method("ReceiverBox", &H::ReceiverBox);
    b.method("ReceiverBoxDeactive", &H::ReceiverBoxDeactive);
    b.method("SendTeam", &H::SendTeam);
    b.method("startLevel", &H::startLevel);
    b.method("ShowBuyNewCarTutorial", &H::ShowBuyNewCarTutorial);
    b.method("deactiveBuyNewCarTutorial", &H::deactiveBuyNewCarTutorial);
    b.method("DisablePlayerControls", &H::DisablePlayerControls);
    b.method("DisableVehicleControls", &H::DisableVehicleControls);
    b.method("DisableAllControls", &H::DisableAllControls);
    b.method("DisableVehicleUI", &H::DisableVehicleUI);
    b.method("EnableVehicleControls", &H::EnableVehicleControls);
    b.method("EnablePlayerControls", &H::EnablePlayerControls);
    b.method("enableRespawnButton", &H::enableRespawnButton);
    // Bindings carry one argument kind per name: the bool form of the exit-button switch (the
    // templates bind these names; this game's HUD has no such button).
    b.method("EnableVehicleExitBtn", static_cast<void (H::*)(bool)>(&H::EnableVehicleExitBtn));
    b.method("DisableVehicleExitBtn", &H::DisableVehicleExitBtn);
    b.method("OnPressVehicleExitBtn", &H::OnPressVehicleExitBtn);
    b.method("OnPressShipExitBtn", &H::OnPressShipExitBtn);
  });
}
