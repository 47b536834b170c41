// core/SoundManager.h — plays the game's audio: the menu and gameplay music on the music source
// (the AudioSource of its own object), one-shot effects on the effects source, the leftover
// engine loop, and the clock-tick loop. Other code changes the sound state through
// GameManager::ChangeState(SoundState), which calls PlaySound: the state's action, then the
// music that fits the current game state.
//
// The player's sound setting (UserPrefs::isSound) is applied in one place: after every frame's
// updates the audio output is paused exactly while it is off, for all sources together. Sound off
// at launch also mutes the sources; the effects source, which no sound state unmutes, is given
// back there the first frame the setting is on again.
// Music sounds only while UserPrefs::isMusic is on as well and no screen holds it silent: the
// loading and settings screens call HoldMusic/ReleaseMusic around their lifetime instead of
// rewriting the player's setting. The music source's `mute` is what the sound states asked for,
// joined with that gate.
// Unassigned clips play nothing; an unassigned source is skipped.
#pragma once

#include <vector>

#include "core/SingeltonBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/ResourceRefs.h"

class SoundManager : public SingeltonBase<SoundManager> {
 public:
  using Clip = engine::ClipRef;
  using Source = engine::Ref<engine::AudioSource>;

  Clip cutSound, iceSound, stitchSound, swipeSound, scisssorsSound, laserSound, shockSound;
  Clip levelFailSound, levelSuccessSound, buttonClickSound, popupsSound;
  Clip vehicleCrashSound, vehicleStartSound;
  Clip menuBGSound, gamePlayBGSound;
  Clip policeSiren, vehicleEngineSound;
  Source gamePlayEffectsSource;
  Source vehicleEngineSoundSource;
  Clip applauseSound, waterSplashSound, shoutSound, explosion, thiefFall, thiefCry, pickAThing, carHorn;
  bool isDualSound = true;
  bool isGamePlaySound = false;
  std::vector<Clip> policeWireless;
  Clip crashSound, fireworks, raceStartSound, raceStartSound2, wiper, KickSound, PickupPerson, WoodCut, TornadoSound,
      Step1Sound, Step2Sound, WaterStepsSound, AmbulanceSound, FireTruckSound, HelicopterSound;
  Clip clockTickSound;
  Source loopSounds;

  void start() override;
  void lateUpdate() override;

  void PlaySound();
  void PlayMenuBgSound();
  void GamePlayBgSound();
  void StopVehicleSound();
  void PlayVehicleSound();
  void StopLevelCompleteSound();
  void PlayCutSound() { oneShot(cutSound); }
  void PlayStitchSound() { oneShot(stitchSound); }
  void PlaySwipeSound() { oneShot(swipeSound); }
  void PlayIceSound() { oneShot(iceSound); }
  void PlayLaserSound() { oneShot(laserSound); }
  void PlayShockSound() { oneShot(shockSound); }
  void ShockSound() { oneShot(shockSound); }
  void PlaySoundEffect(const Clip& clip) { oneShot(clip); }
  void WoodCutIT(const Clip& clip) { oneShot(clip); }
  void MuteSound() { muteMusicAndEngine(true); }
  void UnMuteSound() { muteMusicAndEngine(false); }
  void MuteMusic();
  void UnMuteMusic();
  void StopGamePlayBgSound();
  void StopAudio();

  // A screen that must be quiet silences the music while it is up (counted, so two overlap).
  void HoldMusic();
  void ReleaseMusic();
  bool musicHeld() const { return musicHolds_ > 0; }
  // Re-applies the music gate now (the settings toggles call it so the change is heard at once).
  void ApplyMusicSetting();

  // The actions of the sound-state table.
  void ButtonClickSound() { oneShot(buttonClickSound); }
  void LevelFailSound() { oneShot(levelFailSound); }
  void LevelSuccessSound();
  void PopupsSound() { oneShot(popupsSound); }
  void ApplauseSound() { oneShot(applauseSound); }
  void VehicleCrashSound();
  void WaterSplashSound();
  void VehicleStartAndEngineSound();
  void PlayShoutSound() { oneShot(shoutSound); }
  void ExplosionSound() { oneShot(explosion); }
  void PlayPoliceSiren();
  void ThiefFallDown() { oneShot(thiefFall); }
  void thiefCrying() { oneShot(thiefCry); }
  void pickThings() { oneShot(pickAThing); }
  void ClockTick();
  void stopLoopedSoundEffect();

  // Leftover effects.
  void CarHorn() { oneShot(carHorn); }
  void Wiper() { oneShot(wiper); }
  void TornadoSnd() { oneShot(TornadoSound); }
  void Ambulancesnd() { oneShot(AmbulanceSound); }
  void FireTruckSnd() { oneShot(FireTruckSound); }
  void CopterSound() { oneShot(HelicopterSound); }
  void Step1Snd() { oneShot(Step1Sound); }
  void Step2Snd() { oneShot(Step2Sound); }
  void WalkOnWaterSound() { oneShot(WaterStepsSound); }
  void CarCrash() { oneShot(crashSound); }
  void Fireworks() { oneShot(fireworks); }
  void RaceStart() { oneShot(raceStartSound); }
  void RaceStart2() { oneShot(raceStartSound2); }
  void kicksound() { oneShot(KickSound); }

  // The music source: the AudioSource on this manager's own object (null when it has none).
  engine::AudioSource* music() const;

  static void registerType();

 private:
  void oneShot(const Clip& clip);
  void stopEngineIfPlaying();
  void muteMusicAndEngine(bool on);
  void chooseMusic();
  void switchMusic(const Clip& clip, float volume, bool gameplay);
  void setMusicMute(bool on);

  bool musicMuteAsked_ = false;  // what the sound states last asked of the music source
  int musicHolds_ = 0;
  bool effectsMutedAtStart_ = false;  // sound was off at launch; lifted when it comes on
};
