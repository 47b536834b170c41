// engine/audio/sdl/SdlMixerBackend.h — the AudioBackend that plays through SDL_mixer.
//
//   std::string why;
//   auto mixer = SdlMixerBackend::open(&why);   // null when there is no sound device:
//   if (!mixer) Log::warn("No sound device (" + why + "); running silent");  // the host logs once
//
// Notes: each voice is one mixer channel. A voice id carries its channel and a serial number, so an
// id kept after its sound ended never reaches the next sound on that channel. The device is opened
// in exactly the format asked for, by default the synthesiser's own (44.1 kHz mono, 16-bit; SDL
// converts for the hardware as it plays), so such clips are played from their own samples with no
// copy. Other clips (a WAV or OGG file in another format) are converted once to the device's
// format and cached while the clip lives; a playing voice keeps its samples alive. A long clip
// (music) is converted again when played after its last voice ended: keeping its converted copy
// beside the clip would double what music holds. The device pause (focus lost) and the per-voice
// pause are kept apart: resuming the device leaves voices the game paused paused. Only one backend
// can be open at a time (SDL_mixer is process-wide).
// Dependencies: SDL2, SDL2_mixer, engine/audio/AudioBackend.h.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlMixerBackend final : public AudioBackend {
 public:
  struct Options {
    int frequency = 44100;
    int channels = 1;      // the game's sounds are mono: no panning
    int chunkSize = 1024;  // samples per mix; ~23 ms at 44.1 kHz
    int voices = 32;
  };

  // Opens the sound device (initialising SDL's audio subsystem if needed); null with `error` set
  // when no device can be opened or another backend is already open.
  static std::unique_ptr<SdlMixerBackend> open(std::string* error, const Options& options);
  static std::unique_ptr<SdlMixerBackend> open(std::string* error) { return open(error, Options{}); }
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  int play(const std::shared_ptr<const PcmClip>& clip, float volume, bool loop) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  void setPaused(int voice, bool paused) override;
  bool isPlaying(int voice) const override;  // paused voices count as playing
  void stopAll() override;
  void setDevicePaused(bool paused) override;
  bool devicePaused() const override { return devicePaused_; }

  // For tests and the log: what the device gave us, and the mixer's view of a voice.
  int deviceFrequency() const { return frequency_; }
  int deviceChannels() const { return channels_; }
  int voiceCount() const { return static_cast<int>(slots_.size()); }
  bool mixerPaused(int voice) const;                    // the channel is paused in SDL_mixer itself
  int mixerVolume(int voice) const;                     // 0..128 as set on the channel, -1 for an unknown voice
  size_t cachedClips() const { return cache_.size(); }  // converted copies held

 private:
  struct Converted;
  struct Slot {
    int id = 0;
    std::shared_ptr<Converted> samples;
    bool paused = false;
    int volume = 128;
  };

  SdlMixerBackend(int frequency, unsigned short format, int channels, int voices, bool ownsSubsystem);
  // The channel of a live voice id, or -1.
  int channelOf(int voice) const;
  std::shared_ptr<Converted> convert(const std::shared_ptr<const PcmClip>& clip);

  int frequency_;
  unsigned short format_;
  int channels_;
  bool ownsSubsystem_;
  bool devicePaused_ = false;
  int serial_ = 0;
  std::vector<Slot> slots_;
  struct Cached {
    std::weak_ptr<const PcmClip> clip;
    std::shared_ptr<Converted> kept;  // short clips: kept while the clip lives
    std::weak_ptr<Converted> live;    // long ones: while a voice plays them
  };
  static constexpr double kKeepSeconds = 3;
  std::map<const PcmClip*, Cached> cache_;
};

}  // namespace engine
