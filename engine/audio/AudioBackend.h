// engine/audio/AudioBackend.h — what a sound output provides to the audio model. The model
// (clips, sources, the listener's pause and volume) decides what plays and how loud; a backend only
// mixes voices. Backends: NullAudioBackend (records activity for tests and headless runs) and
// SdlMixerBackend (engine/audio/sdl).
//
//   int voice = backend.play(clip, 0.8f, /*loop=*/false);   // 0 when it cannot play
//   backend.setVolume(voice, 0.5f);  backend.stop(voice);  backend.isPlaying(voice);
//
// setDevicePaused is the host's pause (window lost focus, app in background); it is separate from
// the listener's pause, which belongs to the game.
// Dependencies: none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded or synthesised sound: interleaved 16-bit samples.
struct PcmClip {
  std::string name;  // resource path, for logs
  int sampleRate = 44100;
  int channels = 1;
  bool loop = false;  // the recipe's own looping wish
  std::vector<int16_t> samples;
  double seconds() const {
    return sampleRate > 0 && channels > 0 ? static_cast<double>(samples.size()) / (sampleRate * channels) : 0.0;
  }
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; returns its id (> 0), or 0 when the clip is empty or no voice is free.
  virtual int play(const std::shared_ptr<const PcmClip>& clip, float volume, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
  virtual void setPaused(int voice, bool paused) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void stopAll() = 0;
  // The host's pause of the whole device (focus lost, minimised).
  virtual void setDevicePaused(bool paused) = 0;
  virtual bool devicePaused() const = 0;
  // Real time passed since the last frame; backends that mix on their own ignore it.
  virtual void advance(double /*seconds*/) {}
};

}  // namespace engine
