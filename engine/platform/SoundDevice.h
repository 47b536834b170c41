// engine/platform/SoundDevice.h — opens the sound output for the windowed game without the noise
// sound libraries make on a machine with no sound card (ALSA alone prints a screenful). SDL's
// first choice of driver is tried, then each of its others, with the standard error stream shut
// for the attempt; the caller prints one line of its own when none works. SDL's "dummy" and
// "disk" drivers are never picked by themselves (one plays nothing, the other writes a file); a
// driver named in SDL_AUDIODRIVER is the only one tried, as asked.
//
//   SoundDevice sound;
//   if (!sound.open(&why)) Log::warn("No sound device (" + why + "); the game runs silent");
//   AudioBackend* backend = sound.mixer();
//
// Dependencies: SDL2, SdlMixerBackend.
#pragma once

#include <memory>
#include <string>

namespace engine {

class SdlMixerBackend;

class SoundDevice {
 public:
  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  bool open(std::string* error);
  // Closes the mixer before SDL's audio goes (owners of sources go first).
  void close();
  SdlMixerBackend* mixer() const { return mixer_.get(); }
  const std::string& driver() const { return driver_; }

 private:
  bool tryDriver(const char* name, std::string* why);

  std::unique_ptr<SdlMixerBackend> mixer_;
  bool audioStarted_ = false;
  std::string driver_;
};

}  // namespace engine
