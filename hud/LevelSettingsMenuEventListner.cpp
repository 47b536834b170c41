/*
 * Edits the player's preferences and shows them back. A handler writes UserPrefs and then redraws
 * the pictures or marks from it, so the screen keeps no copy of a choice that could drift. Sound,
 * music, tray side and text size are saved at once, while the control scheme and the quality wait
 * for the save on closing. The hold on the music is taken in awake() and given back in
 * onDestroy().
 */
#include "hud/LevelSettingsMenuEventListner.h"

#include "core/Constants.h"
#include "core/ControlScheme.h"
#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/GraphicsQuality.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"
#include "hud/ResultActions.h"
#include "services/GAManager.h"

namespace {
// Accepts null, so a mark that is not assigned is skipped.
void show(engine::SceneObject* obj, bool on) {
  if (obj) obj->setActive(on);
}
// Switches the image's whole object, children included, not only the picture.
void show(engine::Image* img, bool on) {
  if (img) img->object().setActive(on);
}
}  // namespace

void LevelSettingsMenuEventListner::awake() {
  SoundManager::Instance().HoldMusic();
  // Records that a hold was taken, so that onDestroy() releases only what awake() held.
  holdingMusic_ = true;
}

void LevelSettingsMenuEventListner::start() {
  SetSoundButtonState();
  showButtons();
  showChoices();
}

void LevelSettingsMenuEventListner::onDestroy() {
  // The release needs a living SoundManager; when it is already gone there is nothing left to
  // release.
  if (holdingMusic_ && SoundManager::HasInstance()) SoundManager::Instance().ReleaseMusic();
  holdingMusic_ = false;
  if (GameWorld::world()) UserPrefs::Save();  // the back key closes without HideMenu
}

// Picks the button pictures from the stored settings, so it must run after a flag has changed, not
// before.
void LevelSettingsMenuEventListner::showButtons() {
  if (engine::Image* b = soundBtn.get()) b->sprite = UserPrefs::isSound ? sprtSoundOn : sprtSoundOff;
  if (engine::Image* b = musicBtn.get()) b->sprite = UserPrefs::isMusic ? sprtMusicOn : sprtMusicOff;
}

// Redraws all the marks from UserPrefs, whichever choice changed. With resolution 1 only med
// shows; a value outside 0 to 2 shows none of the three.
void LevelSettingsMenuEventListner::showChoices() {
  show(high.get(), UserPrefs::resolution == 0);
  show(med.get(), UserPrefs::resolution == 1);
  show(low.get(), UserPrefs::resolution == 2);
  // A stored value outside the three reads as Drag, and is marked so.
  const ControlScheme scheme = controlscheme::current();
  show(steer.get(), scheme == ControlScheme::TapToPlace);
  show(tilt.get(), scheme == ControlScheme::Drag);
  show(touch.get(), scheme == ControlScheme::SteadyHand);
  show(rightHanded.get(), !UserPrefs::isLeftHanded);
  show(leftHanded.get(), UserPrefs::isLeftHanded);
  show(standardText.get(), !UserPrefs::isLargeText);
  show(largeText.get(), UserPrefs::isLargeText);
}

// Does more than its marks: it also saves the preferences. MuteSound() and UnmuteSound() rely on
// that and have no save of their own, and start() saves through it too.
void LevelSettingsMenuEventListner::SetSoundButtonState() {
  show(soundOff.get(), !UserPrefs::isSound);
  show(soundOn.get(), UserPrefs::isSound);
  UserPrefs::Save();
}

void LevelSettingsMenuEventListner::HideMenu() {
  // A second tap would free resources and change the state again, so only the first one passes.
  if (closing_) return;
  closing_ = true;
  result::FreeResources();
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::MAINMENU);
  UserPrefs::Save();
}

// Brings the audio in line with the stored flags: volume 1 or 0 from isSound, then the music
// setting. Call it after the flags are written, or the old choice is applied.
void LevelSettingsMenuEventListner::applyVolume() {
  result::SetAudioVolume(UserPrefs::isSound ? 1.0f : 0.0f);
  SoundManager::Instance().ApplyMusicSetting();
}

void LevelSettingsMenuEventListner::ToggleSound() {
  // The flip comes first because the three calls after it all read isSound.
  result::FlipSoundSetting();
  showButtons();
  SetSoundButtonState();
  applyVolume();
}

// Announces the change through a SoundState and only then flips isMusic, so the flag still holds
// the old value while ChangeState() runs. The redraw, the save and applyVolume() come after the
// flip and work with the new one.
void LevelSettingsMenuEventListner::ToggleMusic() {
  GameManager& gm = GameManager::Instance();
  if (UserPrefs::isMusic) {
    gm.ChangeState(SoundState::MUTEMUSIC);
    UserPrefs::isMusic = false;
  } else {
    gm.ChangeState(SoundState::UNMUTEMUSIC);
    UserPrefs::isMusic = true;
  }
  showButtons();
  UserPrefs::Save();
  applyVolume();
}

// Sets sound off whatever it was before, unlike ToggleSound(), so repeated calls end in the same
// setting.
void LevelSettingsMenuEventListner::MuteSound() {
  GameManager::Instance().ChangeState(SoundState::MUTESOUND);
  UserPrefs::isSound = false;
  showButtons();
  SetSoundButtonState();
}

void LevelSettingsMenuEventListner::UnmuteSound() {
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(SoundState::UNMUTESOUND);
  UserPrefs::isSound = true;
  // Sound coming back must not bring back music the player turned off, so the music's own setting
  // is announced again after the unmute.
  gm.ChangeState(UserPrefs::isMusic ? SoundState::UNMUTEMUSIC : SoundState::MUTEMUSIC);
  showButtons();
  SetSoundButtonState();
}

// Stores the scheme number, logs the choice and moves the mark. There is no save here; HideMenu()
// or onDestroy() writes it.
void LevelSettingsMenuEventListner::setControl(int scheme, const char* event) {
  UserPrefs::accelerometerFactor = scheme;
  GAManager::Instance().LogDesignEvent(event);
  showChoices();
}

void LevelSettingsMenuEventListner::setQuality(int quality, const char* event) {
  UserPrefs::resolution = quality;
  GAManager::Instance().LogDesignEvent(event);
  // Runs after resolution is stored, so the new quality takes effect while the screen is still
  // open.
  GraphicsQuality::Apply();
  showChoices();
}

// Takes the preference by reference, so one helper serves both two-way choices. For example,
// SetRightHanded() passes isLeftHanded with false, which hides the left mark and shows the right
// one.
void LevelSettingsMenuEventListner::setFlag(bool& flag, bool on, const char* event) {
  flag = on;
  GAManager::Instance().LogDesignEvent(event);
  UserPrefs::Save();
  showChoices();
}

void LevelSettingsMenuEventListner::SetRightHanded() {
  setFlag(UserPrefs::isLeftHanded, false, "SettingsMenu:Tray:Right");
}
void LevelSettingsMenuEventListner::SetLeftHanded() {
  setFlag(UserPrefs::isLeftHanded, true, "SettingsMenu:Tray:Left");
}
void LevelSettingsMenuEventListner::SetStandardText() {
  setFlag(UserPrefs::isLargeText, false, "SettingsMenu:Text:Standard");
}
void LevelSettingsMenuEventListner::SetLargeText() { setFlag(UserPrefs::isLargeText, true, "SettingsMenu:Text:Large"); }

// The numbers follow the order steer, tilt, touch, the same order in which the pause screen lists
// its marks.
void LevelSettingsMenuEventListner::ChangeControlToSteer() { setControl(0, "SettingsMenu:Controls:Steer"); }
void LevelSettingsMenuEventListner::ChangeControlToTilt() { setControl(1, "SettingsMenu:Controls:Tilt"); }
void LevelSettingsMenuEventListner::ChangeControlToTouch() { setControl(2, "SettingsMenu:Controls:Touch"); }
// 0, 1 and 2 must match the comparisons in showChoices(), or the wrong quality is marked.
void LevelSettingsMenuEventListner::ChangeRestoHigh() { setQuality(0, "SettingsMenu:Graphics:High"); }
void LevelSettingsMenuEventListner::ChangeRestoMed() { setQuality(1, "SettingsMenu:Graphics:Med"); }
void LevelSettingsMenuEventListner::ChangeRestoLow() { setQuality(2, "SettingsMenu:Graphics:Low"); }

// Where the platform offers no services the link goes to the log instead. The tap is reported as
// an event in both cases.
void LevelSettingsMenuEventListner::OnClickPrivacy() {
  const std::string url = Constants::Privacy_LINK();
  if (auto* services = engine::PlatformServices::of(*world()))
    services->openLink(url);
  else
    engine::Log::info("No browser here; the link was " + url);
  GAManager::Instance().LogDesignEvent("SettingsMenu:Privacy Policy");
}

void LevelSettingsMenuEventListner::registerType() {
  using L = LevelSettingsMenuEventListner;
  // The strings are the names under which data reaches these members, so renaming one means
  // changing the data as well.
  engine::registerComponent<L>("LevelSettingsMenuEventListner", [](auto& b) {
    b.field("soundBtn", &L::soundBtn);
    b.field("musicBtn", &L::musicBtn);
    b.field("sprtSoundOn", &L::sprtSoundOn);
    b.field("sprtSoundOff", &L::sprtSoundOff);
    b.field("sprtMusicOn", &L::sprtMusicOn);
    b.field("sprtMusicOff", &L::sprtMusicOff);
    b.field("soundOn", &L::soundOn);
    b.field("soundOff", &L::soundOff);
    b.field("high", &L::high);
    b.field("med", &L::med);
    b.field("low", &L::low);
    b.field("steer", &L::steer);
    b.field("tilt", &L::tilt);
    b.field("touch", &L::touch);
    b.field("rightHanded", &L::rightHanded);
    b.field("leftHanded", &L::leftHanded);
    b.field("standardText", &L::standardText);
    b.field("largeText", &L::largeText);
    b.method("SetSoundButtonState", &L::SetSoundButtonState);
    b.method("HideMenu", &L::HideMenu);
    b.method("ToggleSound", &L::ToggleSound);
    b.method("ToggleMusic", &L::ToggleMusic);
    b.method("MuteSound", &L::MuteSound);
    b.method("UnmuteSound", &L::UnmuteSound);
    b.method("ChangeControlToSteer", &L::ChangeControlToSteer);
    b.method("ChangeControlToTilt", &L::ChangeControlToTilt);
    b.method("ChangeControlToTouch", &L::ChangeControlToTouch);
    b.method("ChangeRestoHigh", &L::ChangeRestoHigh);
    b.method("ChangeRestoMed", &L::ChangeRestoMed);
    b.method("ChangeRestoLow", &L::ChangeRestoLow);
    b.method("OnClickPrivacy", &L::OnClickPrivacy);
    b.method("SetRightHanded", &L::SetRightHanded);
    b.method("SetLeftHanded", &L::SetLeftHanded);
    b.method("SetStandardText", &L::SetStandardText);
    b.method("SetLargeText", &L::SetLargeText);
  });
}
