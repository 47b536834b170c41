/*
 * Starts SDL's audio with one driver after another until a mixer opens on it. open() makes the
 * attempts through tryDriver(), which takes back its own audio start when it fails, so the next
 * driver begins afresh. audioStarted_ is set only when both audio and mixer are up, and close()
 * relies on it to quit the subsystem no more than once.
 */
#include "engine/platform/SoundDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include <SDL2/SDL.h>

#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/render/sdl/LibraryLeaks.h"

namespace engine {

namespace {

// Standard error goes to /dev/null while it lives (C libraries below SDL write there directly).
class QuietStderr {
 public:
  QuietStderr() {
    // Text buffered earlier is written out first, so it still reaches the real stream.
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a saved descriptor the stream could not be put back, so it is then left alone.
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    // Flushed before the stream is restored, so that text buffered meanwhile goes to /dev/null
    // too.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

bool neverByItself(const char* name) { return std::strcmp(name, "dummy") == 0 || std::strcmp(name, "disk") == 0; }

}  // namespace

SoundDevice::SoundDevice() = default;

SoundDevice::~SoundDevice() { close(); }

void SoundDevice::close() {
  mixer_.reset();
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
}

bool SoundDevice::tryDriver(const char* name, std::string* why) {
  // SDL reads the driver to start from this hint; nullptr lets it choose.
  std::string before = SDL_GetHint(SDL_HINT_AUDIODRIVER) ? SDL_GetHint(SDL_HINT_AUDIODRIVER) : "";
  if (name) SDL_SetHint(SDL_HINT_AUDIODRIVER, name);
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  if (name) SDL_SetHint(SDL_HINT_AUDIODRIVER, before.empty() ? nullptr : before.c_str());
  if (!started) {
    *why = SDL_GetError();
    return false;
  }
  const char* current = SDL_GetCurrentAudioDriver();
  if (!name && current && neverByItself(current) && !SDL_getenv("SDL_AUDIODRIVER")) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    *why = std::string("only the \"") + current + "\" driver";
    return false;
  }
  // Set before the mixer opens: if that fails, open() reads here which driver SDL chose and does
  // not try it twice.
  driver_ = current ? current : "";
  mixer_ = SdlMixerBackend::open(why);
  if (!mixer_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  audioStarted_ = true;
  return true;
}

bool SoundDevice::open(std::string* error) {
  if (mixer_) return true;
  std::string why, first;
  QuietStderr quiet;
  IgnoreLibraryLeaks soundLibrariesKeepTheirProbes;  // ALSA's error output, for one
  if (tryDriver(nullptr, &why)) return true;
  first = why;
  std::string triedFirst = driver_;  // SDL's own choice, already tried
  const char* asked = SDL_getenv("SDL_AUDIODRIVER");
  if (!(asked && *asked)) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
      const char* name = SDL_GetAudioDriver(i);
      if (!name || neverByItself(name) || triedFirst == name) continue;
      if (tryDriver(name, &why)) return true;
    }
  }
  driver_.clear();
  // The reason from SDL's own choice is preferred to that of the last driver in the loop.
  if (error) *error = first.empty() ? why : first;
  return false;
}

}  // namespace engine
