/*
 * Keeps voices in a map by id and ends them by adding up the time passed to advance(), with no
 * sound output.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

namespace engine {

int NullAudioBackend::play(const std::shared_ptr<const PcmClip>& clip, float volume, bool loop) {
  if (!clip || clip->samples.empty()) return 0;
  int id = nextId_++;
  voices_[id] = Voice{clip, volume, loop, false, 0};
  return id;
}

void NullAudioBackend::setVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::setPaused(int voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::advance(double seconds) {
  // A NaN added to played would make the end test below false for good, so the voice would never
  // finish.
  if (devicePaused_ || !std::isfinite(seconds) || seconds <= 0) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) v.played += seconds;
    // A 1 s clip advanced by 0.6 s twice reaches 1.2 and is dropped on the second call.
    if (!v.loop && v.played >= v.clip->seconds())
      it = voices_.erase(it);
    else
      ++it;
  }
}

const NullAudioBackend::Voice* NullAudioBackend::voice(int id) const {
  auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

}  // namespace engine
