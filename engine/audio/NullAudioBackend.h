// engine/audio/NullAudioBackend.h — the backend of tests and headless runs: nothing is heard, but
// every voice is kept with its clip, volume, loop and pause, and a voice that does not loop ends
// once its clip's length of real time has passed (device and voice pauses hold that clock).
// Dependencies: AudioBackend.h.
#pragma once

#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    std::shared_ptr<const PcmClip> clip;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    double played = 0;  // seconds heard so far
  };

  int play(const std::shared_ptr<const PcmClip>& clip, float volume, bool loop) override;
  void stop(int voice) override { voices_.erase(voice); }
  void setVolume(int voice, float volume) override;
  void setPaused(int voice, bool paused) override;
  bool isPlaying(int voice) const override { return voices_.count(voice) != 0; }
  void stopAll() override { voices_.clear(); }
  void setDevicePaused(bool paused) override { devicePaused_ = paused; }
  bool devicePaused() const override { return devicePaused_; }
  void advance(double seconds) override;

  // What is playing now, by voice id.
  const std::map<int, Voice>& voices() const { return voices_; }
  const Voice* voice(int id) const;

 private:
  std::map<int, Voice> voices_;
  int nextId_ = 1;
  bool devicePaused_ = false;
};

}  // namespace engine
