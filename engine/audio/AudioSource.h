// engine/audio/AudioSource.h — a component that plays clips: one main clip (play, stop, pause,
// loop) and any number of one-shots that overlap whatever plays.
//
//   source.clip = {"audio/menu_theme"};  source.loop = true;  source.Play();
//   effects.PlayOneShot({"audio/cut"});   // overlaps; Stop() also cuts running one-shots
//
// Rules:
//   - A muted source keeps playing silently (music keeps its place); volume and mute changes,
//     made by the setters or directly on the fields, reach the voices by the end of the frame.
//   - isPlaying() is true while the main clip or a one-shot is sounding (paused counts as playing).
//   - Giving the source another clip stops the main clip; disabling the source, hiding its object
//     or destroying it stops everything it plays.
//   - While the listener is paused (AudioSystem), new voices start paused.
// Dependencies: engine/core, engine/data (clip references), AudioSystem.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ResourceRefs.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  ClipRef clip;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1);
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // The backend's voice of the main clip, 0 when none (for checks of what the output got).
  int mainVoice() const { return voice_; }

  void setVolume(float v);
  void setMute(bool on);
  void setClip(const ClipRef& c);

  // Called by the AudioSystem at the end of each frame: applies field changes to the voices
  // and forgets voices that ended.
  void sync(AudioSystem& system);

  void onEnable() override;
  void start() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct OneShot {
    int voice;
    float scale;
  };
  AudioSystem* system() const;
  float effectiveVolume(const AudioSystem& s, float scale) const;
  void stopVoices();

  int voice_ = 0;
  ClipRef playingClip_;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
  // What the voices were last given, to notice field changes.
  float appliedVolume_ = -1;
  bool appliedPause_ = false;
};

}  // namespace engine
