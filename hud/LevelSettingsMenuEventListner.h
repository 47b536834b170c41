// hud/LevelSettingsMenuEventListner.h — the settings screen ("MenusNew/LevelSettings"): sound and
// music toggles, the control scheme (stored only), the graphics quality (the sprite raster scale,
// core/GraphicsQuality) and the privacy link. While it is up the music is held silent without
// touching the player's music setting; closing it, by its button or the back key, saves.
// The marks `high`/`med`/`low` and `steer`/`tilt`/`touch` show which choice is stored, and so do
// `rightHanded`/`leftHanded` (the side of the tray) and `standardText`/`largeText`; those two
// take effect from the next level loaded.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"

class LevelSettingsMenuEventListner : public engine::Component {
 public:
  engine::Ref<engine::Image> soundBtn, musicBtn;
  engine::SpriteRef sprtSoundOn, sprtSoundOff, sprtMusicOn, sprtMusicOff;
  engine::Ref<engine::Image> soundOn, soundOff;
  engine::Ref<engine::SceneObject> high, med, low;
  engine::Ref<engine::SceneObject> steer, tilt, touch;
  engine::Ref<engine::SceneObject> rightHanded, leftHanded;
  engine::Ref<engine::SceneObject> standardText, largeText;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void SetSoundButtonState();
  void HideMenu();
  void ToggleSound();
  void ToggleMusic();
  void MuteSound();
  void UnmuteSound();
  void ChangeControlToSteer();
  void ChangeControlToTilt();
  void ChangeControlToTouch();
  void ChangeRestoHigh();
  void ChangeRestoMed();
  void ChangeRestoLow();
  void OnClickPrivacy();
  void SetRightHanded();
  void SetLeftHanded();
  void SetStandardText();
  void SetLargeText();

  static void registerType();

 private:
  void showButtons();
  void showChoices();
  void setControl(int scheme, const char* event);
  void setQuality(int quality, const char* event);
  void setFlag(bool& flag, bool on, const char* event);
  void applyVolume();

  bool holdingMusic_ = false;
  bool closing_ = false;
};
