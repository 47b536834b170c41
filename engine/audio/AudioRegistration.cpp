// Audio sources as templates see them.
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// The strings are the names templates use, so renaming one breaks the data that refers to it.
// Bound fields can change without a setter call, which is why AudioSource::sync compares values
// each frame; loop is read only by Play.
void registerAudioTypes() {
  registerComponent<AudioSource>("AudioSource", [](auto& b) {
    b.field("clip", &AudioSource::clip);
    b.field("volume", &AudioSource::volume);
    b.field("mute", &AudioSource::mute);
    b.field("loop", &AudioSource::loop);
    b.field("playOnAwake", &AudioSource::playOnAwake);
    b.method("Play", &AudioSource::Play);
    b.method("Stop", &AudioSource::Stop);
    b.method("Pause", &AudioSource::Pause);
    b.method("UnPause", &AudioSource::UnPause);
    b.method("setVolume", &AudioSource::setVolume);
    b.method("setMute", &AudioSource::setMute);
  });
}

}  // namespace engine
