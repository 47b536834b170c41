/*
 * Turns the current sound state into audio: PlaySound reads it from GameManager, runs one action,
 * then lets chooseMusic fit the background track to the game state. Music is silenced in three
 * separate ways: stopping its source, muting it through ApplyMusicSetting, and pausing the audio
 * output in lateUpdate. The flag isGamePlaySound records which track switchMusic last chose, and
 * chooseMusic compares against it so a running track is not restarted. start comes first, since it
 * picks the opening track and sets the mutes that later calls lift.
 */
#include "core/SoundManager.h"

#include <initializer_list>

#include "core/GameManager.h"
#include "core/GameState.h"
#include "core/UserPrefs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

namespace {

constexpr float kMenuMusicVolume = 1.0f;
constexpr float kGameplayMusicVolume = 0.4f;       // chosen by PlaySound
constexpr float kGameplayMusicStartVolume = 0.3f;  // chosen at start without dual sound

// The game states whose music is the menu track (with dual sound).
bool menuMusicState(GameState s, GameState previous) {
  switch (s) {
    case GameState::INTRO:
    case GameState::MAINMENU:
    case GameState::EPISODEMENU:
    case GameState::MODESELECTIONMENU:
    case GameState::VEHICLESELECTIONMENU:
    case GameState::OUTOFCOINS:
    case GameState::LEVELSETTINGS:
    case GameState::EPISODEUNLOCK:
    case GameState::UNLOCKMODES:
    case GameState::LOCKEDLEVELUNLOCK:
    case GameState::OUTOFCOINSWHEELUPGRADE:
    case GameState::CONFIRMENGINEUPGRADE:
    case GameState::CONFIRMSTEERINGUPGRADE:
    case GameState::CONFIRMBRAKESUPGRADE:
    case GameState::CONFIRMHANDLINGUPGRADE:
    case GameState::VEHICLEUNLOCK:
    case GameState::TWEETDAILOG:
    case GameState::LEVELSELECTIONMENU:
    case GameState::MODEUNLOCKED:
    case GameState::EPISODELOCKED:
    case GameState::LEVELNOTUNLOCKED: return true;
    // The one state that depends on where the player came from: after VEHICLESELECTIONMENU it
    // keeps the menu track, after another state it counts as gameplay.
    case GameState::NOREWARD: return previous == GameState::VEHICLESELECTIONMENU;
    // With dual sound an unlisted state gets the gameplay track, so a new menu screen has to be
    // added above to keep the menu music.
    default: return false;
  }
}

// Without dual sound the menus of these states are silent.
bool silentMenuState(GameState s) {
  return s == GameState::INTRO || s == GameState::MAINMENU || s == GameState::EPISODEMENU ||
         s == GameState::MODESELECTIONMENU || s == GameState::VEHICLESELECTIONMENU;
}

void setMute(engine::AudioSource* s, bool on) {
  if (s) s->setMute(on);
}

}  // namespace

// Looked up on each call rather than stored, so callers check the result for null.
engine::AudioSource* SoundManager::music() const { return object().getComponent<engine::AudioSource>(); }

void SoundManager::start() {
  engine::World& w = *world();
  // Paused whatever the setting says; lateUpdate lifts the pause once it sees that sound is on.
  engine::audio::install(w).setPaused(true);
  w.keepAcrossLoads(&object());
  engine::AudioSource* m = music();
  // Either branch sets only the clip, the volume and the flag. Play waits until the end of start,
  // after the mutes are in place.
  if (isDualSound)
    switchMusic(menuBGSound, kMenuMusicVolume, false);
  else
    switchMusic(gamePlayBGSound, kGameplayMusicStartVolume, true);
  if (!UserPrefs::isSound) {
    // Recorded as a request in musicMuteAsked_, so it stays until something calls
    // setMusicMute(false): an unmute state, PlayMenuBgSound or GamePlayBgSound.
    setMusicMute(true);
    setMute(gamePlayEffectsSource.get(), true);
    setMute(vehicleEngineSoundSource.get(), true);
    effectsMutedAtStart_ = true;
  }
  if (m && !m->isPlaying()) m->Play();
}

// The only place the sound setting reaches the output, after every frame's updates.
void SoundManager::lateUpdate() {
  if (engine::World* w = world()) engine::audio::install(*w).setPaused(!UserPrefs::isSound);
  // Runs once: clearing the flag keeps later frames from undoing a MuteMusic call made after the
  // launch mute was lifted.
  if (effectsMutedAtStart_ && UserPrefs::isSound) {
    setMute(gamePlayEffectsSource.get(), false);
    effectsMutedAtStart_ = false;
  }
  // UserPrefs::isMusic can change without a call to this class, so the gate is worked out again
  // here.
  ApplyMusicSetting();
}

// The request is stored before the gate is applied, so one made during a hold is not lost: an
// unmute with musicHolds_ at 1 leaves the source muted, and the matching ReleaseMusic then makes
// it audible if isMusic is on.
void SoundManager::setMusicMute(bool on) {
  musicMuteAsked_ = on;
  ApplyMusicSetting();
}

// One reason is enough to mute. With two holds and one release the count is still 1, so the music
// stays silent until the second release.
void SoundManager::ApplyMusicSetting() { setMute(music(), musicMuteAsked_ || !UserPrefs::isMusic || musicHolds_ > 0); }

void SoundManager::HoldMusic() {
  ++musicHolds_;
  ApplyMusicSetting();
}

void SoundManager::ReleaseMusic() {
  // The floor at 0 keeps the count honest after a surplus release: at -1, the next HoldMusic would
  // only reach 0 and mute nothing.
  if (musicHolds_ > 0) --musicHolds_;
  ApplyMusicSetting();
}

// Does not start playback; the caller calls Play. The flag is set even when there is no music
// source, so it tells which track was chosen, not what is heard.
void SoundManager::switchMusic(const Clip& clip, float volume, bool gameplay) {
  isGamePlaySound = gameplay;
  if (engine::AudioSource* m = music()) {
    m->setClip(clip);
    m->setVolume(volume);
  }
}

void SoundManager::oneShot(const Clip& clip) {
  // The checks for a missing source and an unassigned clip sit here, so the many one-line effect
  // methods can pass their clip unchecked.
  if (engine::AudioSource* fx = gamePlayEffectsSource.get(); fx && !clip.empty()) fx->PlayOneShot(clip);
}

void SoundManager::stopEngineIfPlaying() {
  if (engine::AudioSource* e = vehicleEngineSoundSource.get(); e && e->isPlaying()) e->Stop();
}

// Leaves the effects source alone; that one is muted by start and by MuteMusic.
void SoundManager::muteMusicAndEngine(bool on) {
  setMusicMute(on);
  setMute(vehicleEngineSoundSource.get(), on);
}

void SoundManager::PlaySound() {
  // The action runs before chooseMusic, which has the last word. LevelSuccessSound stops the
  // music, for example, and with dual sound it stays stopped unless the game state calls for the
  // other track.
  switch (GameManager::Instance().currentSoundState) {
    case SoundState::BUTTONCLICKSOUND: ButtonClickSound(); break;
    case SoundState::LEVELFAILSOUND: LevelFailSound(); break;
    case SoundState::LEVELSUCCESSSOUND: LevelSuccessSound(); break;
    case SoundState::POPUPSOUND: PopupsSound(); break;
    case SoundState::VEHICLECRASHSOUND: VehicleCrashSound(); break;
    case SoundState::VEHICLESTARTSOUND: VehicleStartAndEngineSound(); break;
    // Sound and music states share one action, so MUTEMUSIC silences the engine source as well.
    case SoundState::MUTESOUND:
    case SoundState::MUTEMUSIC: MuteSound(); break;
    case SoundState::UNMUTESOUND:
    case SoundState::UNMUTEMUSIC: UnMuteSound(); break;
    case SoundState::APPLAUSESOUND: ApplauseSound(); break;
    case SoundState::WATERSPLASHSOUND: WaterSplashSound(); break;
    case SoundState::SHOUTSOUND: PlayShoutSound(); break;
    case SoundState::EXPLODE: ExplosionSound(); break;
    case SoundState::POLICESIREN: PlayPoliceSiren(); break;
    case SoundState::THIEFFALL: ThiefFallDown(); break;
    case SoundState::THIEFCRYING: thiefCrying(); break;
    case SoundState::PICKaTHING: pickThings(); break;
    case SoundState::CLOCKTICK: ClockTick(); break;
    case SoundState::STOPLOOP: stopLoopedSoundEffect(); break;
    // A state without an action still reaches chooseMusic, so the music follows the game state
    // anyway.
    default: break;
  }
  chooseMusic();
}

// With dual sound, going from gameplay to MAINMENU finds isGamePlaySound true, so the menu clip is
// set at volume 1.0 and played. A following call in EPISODEMENU finds the flag false and lets the
// track run on.
void SoundManager::chooseMusic() {
  const GameManager& gm = GameManager::Instance();
  engine::AudioSource* m = music();
  if (isDualSound) {
    if (menuMusicState(gm.currentGameState, gm.previousGameState)) {
      // Outside the flag check, because PlayVehicleSound may have started the engine since the
      // track was switched.
      stopEngineIfPlaying();
      if (isGamePlaySound) {
        switchMusic(menuBGSound, kMenuMusicVolume, false);
        if (m) m->Play();
      }
    } else if (!isGamePlaySound) {
      switchMusic(gamePlayBGSound, kGameplayMusicVolume, true);
      if (m) m->Play();
    }
  } else if (silentMenuState(gm.currentGameState)) {
    // This mode only stops sources here and never restarts the music; PlayMenuBgSound or
    // GamePlayBgSound does that.
    if (m) m->Stop();
    if (engine::AudioSource* fx = gamePlayEffectsSource.get()) fx->Stop();
    stopEngineIfPlaying();
  }
}

void SoundManager::PlayMenuBgSound() {
  engine::Log::info("Menu BG Sound 2");
  // Sets and plays the clip whatever the flag says, unlike chooseMusic. A hold or isMusic being
  // off still keeps it silent, since the unmute goes through the gate.
  switchMusic(menuBGSound, kMenuMusicVolume, false);
  setMusicMute(false);
  if (engine::AudioSource* m = music()) m->Play();
}

void SoundManager::GamePlayBgSound() {
  // Clears only the mute request; the volume and isGamePlaySound keep the values switchMusic last
  // gave them.
  setMusicMute(false);
  if (engine::AudioSource* m = music()) {
    m->setClip(gamePlayBGSound);
    m->Play();
  }
}

void SoundManager::StopVehicleSound() { stopEngineIfPlaying(); }

void SoundManager::PlayVehicleSound() {
  // The isPlaying check keeps repeated calls from restarting the engine sound.
  if (engine::AudioSource* e = vehicleEngineSoundSource.get(); e && !e->isPlaying()) e->Play();
}

void SoundManager::StopLevelCompleteSound() {
  if (engine::AudioSource* fx = gamePlayEffectsSource.get()) fx->Stop();
}

// Despite their names, this method and UnMuteMusic act on the effects source; the music source is
// not touched.
void SoundManager::MuteMusic() { setMute(gamePlayEffectsSource.get(), true); }
void SoundManager::UnMuteMusic() { setMute(gamePlayEffectsSource.get(), false); }
// Mutes rather than stops, so the clip stays set and setMusicMute(false) is enough to bring it
// back.
void SoundManager::StopGamePlayBgSound() { setMusicMute(true); }

void SoundManager::StopAudio() {
  if (engine::AudioSource* m = music()) m->Stop();
}

void SoundManager::LevelSuccessSound() {
  // A stop leaves musicMuteAsked_ as it was, so a later Play is heard without an unmute if the
  // gate is open.
  if (engine::AudioSource* m = music()) m->Stop();
  stopEngineIfPlaying();
  oneShot(levelSuccessSound);
}

void SoundManager::VehicleCrashSound() {
  stopEngineIfPlaying();
  oneShot(vehicleCrashSound);
}

void SoundManager::WaterSplashSound() {
  stopEngineIfPlaying();
  oneShot(waterSplashSound);
}

void SoundManager::VehicleStartAndEngineSound() {
  if (!vehicleStartSound.empty()) oneShot(vehicleStartSound);
}

void SoundManager::PlayPoliceSiren() {
  // An empty list would leave no index to draw. The list's size is passed as the upper bound, so
  // the pick relies on range excluding it.
  if (!policeWireless.empty() && world()) {
    int i = world()->random().range(0, static_cast<int>(policeWireless.size()));
    oneShot(policeWireless[static_cast<size_t>(i)]);
  }
  // The siren takes the place of the background clip on the music source, so the music's volume,
  // mute and holds apply to it.
  if (engine::AudioSource* m = music()) {
    m->setClip(policeSiren);
    m->Play();
  }
}

void SoundManager::ClockTick() {
  // A source of its own lets stopLoopedSoundEffect end the tick without cutting one-shots or
  // music. Looping is not set here, so it has to come from the source's own settings.
  if (engine::AudioSource* l = loopSounds.get()) {
    l->setClip(clockTickSound);
    l->Play();
  }
}

void SoundManager::stopLoopedSoundEffect() {
  if (engine::AudioSource* l = loopSounds.get()) {
    l->Stop();
    // Drops the clip as well, so the source does not keep the tick after it has stopped.
    l->setClip({});
  }
}

void SoundManager::registerType() {
  engine::registerComponent<SoundManager>("SoundManager", [](auto& b) {
    // Members of one type share a loop over name and pointer pairs. The quoted names are what the
    // registry knows, so spellings such as scisssorsSound have to match the data that uses them.
    for (auto [name, field] : std::initializer_list<std::pair<const char*, Clip SoundManager::*>>{
             {"cutSound", &SoundManager::cutSound},
             {"iceSound", &SoundManager::iceSound},
             {"stitchSound", &SoundManager::stitchSound},
             {"swipeSound", &SoundManager::swipeSound},
             {"scisssorsSound", &SoundManager::scisssorsSound},
             {"laserSound", &SoundManager::laserSound},
             {"shockSound", &SoundManager::shockSound},
             {"levelFailSound", &SoundManager::levelFailSound},
             {"levelSuccessSound", &SoundManager::levelSuccessSound},
             {"buttonClickSound", &SoundManager::buttonClickSound},
             {"popupsSound", &SoundManager::popupsSound},
             {"vehicleCrashSound", &SoundManager::vehicleCrashSound},
             {"vehicleStartSound", &SoundManager::vehicleStartSound},
             {"menuBGSound", &SoundManager::menuBGSound},
             {"gamePlayBGSound", &SoundManager::gamePlayBGSound},
             {"policeSiren", &SoundManager::policeSiren},
             {"vehicleEngineSound", &SoundManager::vehicleEngineSound},
             {"applauseSound", &SoundManager::applauseSound},
             {"waterSplashSound", &SoundManager::waterSplashSound},
             {"shoutSound", &SoundManager::shoutSound},
             {"explosion", &SoundManager::explosion},
             {"thiefFall", &SoundManager::thiefFall},
             {"thiefCry", &SoundManager::thiefCry},
             {"pickAThing", &SoundManager::pickAThing},
             {"carHorn", &SoundManager::carHorn},
             {"crashSound", &SoundManager::crashSound},
             {"fireworks", &SoundManager::fireworks},
             {"raceStartSound", &SoundManager::raceStartSound},
             {"raceStartSound2", &SoundManager::raceStartSound2},
             {"wiper", &SoundManager::wiper},
             {"KickSound", &SoundManager::KickSound},
             {"PickupPerson", &SoundManager::PickupPerson},
             {"WoodCut", &SoundManager::WoodCut},
             {"TornadoSound", &SoundManager::TornadoSound},
             {"Step1Sound", &SoundManager::Step1Sound},
             {"Step2Sound", &SoundManager::Step2Sound},
             {"WaterStepsSound", &SoundManager::WaterStepsSound},
             {"AmbulanceSound", &SoundManager::AmbulanceSound},
             {"FireTruckSound", &SoundManager::FireTruckSound},
             {"HelicopterSound", &SoundManager::HelicopterSound},
             {"clockTickSound", &SoundManager::clockTickSound}})
      b.field(name, field);
    // Sources, flags and the clip list have other types than the table above, so they are
    // registered one by one.
    b.field("gamePlayEffectsSource", &SoundManager::gamePlayEffectsSource);
    b.field("vehicleEngineSoundSource", &SoundManager::vehicleEngineSoundSource);
    b.field("isDualSound", &SoundManager::isDualSound);
    b.field("isGamePlaySound", &SoundManager::isGamePlaySound);
    b.field("policeWireless", &SoundManager::policeWireless);
    b.field("loopSounds", &SoundManager::loopSounds);
    using M = void (SoundManager::*)();
    // Holds only methods without parameters, to fit M; PlaySoundEffect takes a clip and is
    // registered separately.
    for (auto [name, method] : std::initializer_list<std::pair<const char*, M>>{
             {"PlaySound", &SoundManager::PlaySound},
             {"PlayMenuBgSound", &SoundManager::PlayMenuBgSound},
             {"GamePlayBgSound", &SoundManager::GamePlayBgSound},
             {"StopVehicleSound", &SoundManager::StopVehicleSound},
             {"PlayVehicleSound", &SoundManager::PlayVehicleSound},
             {"StopLevelCompleteSound", &SoundManager::StopLevelCompleteSound},
             {"PlayCutSound", &SoundManager::PlayCutSound},
             {"PlayStitchSound", &SoundManager::PlayStitchSound},
             {"PlaySwipeSound", &SoundManager::PlaySwipeSound},
             {"PlayIceSound", &SoundManager::PlayIceSound},
             {"PlayLaserSound", &SoundManager::PlayLaserSound},
             {"PlayShockSound", &SoundManager::PlayShockSound},
             {"ShockSound", &SoundManager::ShockSound},
             {"MuteSound", &SoundManager::MuteSound},
             {"UnMuteSound", &SoundManager::UnMuteSound},
             {"MuteMusic", &SoundManager::MuteMusic},
             {"UnMuteMusic", &SoundManager::UnMuteMusic},
             {"StopGamePlayBgSound", &SoundManager::StopGamePlayBgSound},
             {"StopAudio", &SoundManager::StopAudio},
             {"HoldMusic", &SoundManager::HoldMusic},
             {"ReleaseMusic", &SoundManager::ReleaseMusic},
             {"ButtonClickSound", &SoundManager::ButtonClickSound},
             {"ClockTick", &SoundManager::ClockTick},
             {"stopLoopedSoundEffect", &SoundManager::stopLoopedSoundEffect}})
      b.method(name, method);
    // One-shots the level data plays at its own moments (a pick-up, a task's end).
    b.method("PlaySoundEffect", &SoundManager::PlaySoundEffect);
  });
}
