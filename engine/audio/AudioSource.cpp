/*
 * Turns a source's fields into voices on the audio system's backend: voice_ for the main clip,
 * oneShots_ for the overlapping ones. onEnable registers the source with the system, whose frame
 * pass then calls sync to drop ended voices and send on changed volume, pause or clip. onDisable
 * stops the voices and unregisters. The applied values are compared first, so the backend is
 * called only when something changed.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Tested for finiteness first, since a NaN would pass through the clamp; infinity also becomes
// silence, not full volume.
float unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

// Creates the world's audio system on first use, and gives null only when the source has no world.
AudioSystem* AudioSource::system() const {
  World* w = world();
  return w ? &audio::install(*w) : nullptr;
}

float AudioSource::effectiveVolume(const AudioSystem& s, float scale) const {
  // The factors multiply: volume 0.5, scale 0.5 and listener volume 0.8 give 0.2.
  return mute ? 0.0f : unit(volume) * unit(scale) * s.volume();
}

void AudioSource::Play() {
  AudioSystem* s = system();
  if (!s || !isActiveAndEnabled()) return;
  AudioBackend& b = s->backend();
  // Play restarts: the old main voice is cut without a Stop record, and the source's own pause is
  // lifted. One-shots play on.
  if (voice_) b.stop(voice_);
  voice_ = 0;
  paused_ = false;
  playingClip_ = clip;
  auto c = s->clip(clip);
  if (!c) return;
  float v = effectiveVolume(*s, 1);
  voice_ = b.play(c->pcm(), v, loop);
  if (voice_ && s->paused()) b.setPaused(voice_, true);
  appliedVolume_ = v;
  appliedPause_ = s->paused();
  // Recorded even when the backend returned 0, whereas PlayOneShot returns before its record in
  // that case.
  s->record({AudioActivity::Kind::Play, 0, object().path(), clip.path, mute, s->paused(), v});
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
  AudioSystem* s = system();
  if (!s || !isActiveAndEnabled()) return;
  auto c = s->clip(oneShot);
  if (!c) return;
  AudioBackend& b = s->backend();
  float scale = unit(volumeScale);
  float v = effectiveVolume(*s, scale);
  int id = b.play(c->pcm(), v, false);
  if (!id) return;
  if (s->paused() || paused_) b.setPaused(id, true);
  oneShots_.push_back({id, scale});
  s->record({AudioActivity::Kind::OneShot, 0, object().path(), oneShot.path, mute, s->paused(), v});
}

void AudioSource::stopVoices() {
  // Only an existing system: a source going away (also while the world shuts down) makes none.
  World* w = world();
  AudioSystem* s = w ? audio::system(*w) : nullptr;
  if (!s) return;
  AudioBackend& b = s->backend();
  // Noted before the ids are cleared, so a Stop is recorded only if voices were held; a second
  // call adds no record.
  bool any = voice_ != 0 || !oneShots_.empty();
  if (voice_) b.stop(voice_);
  for (const OneShot& o : oneShots_) b.stop(o.voice);
  voice_ = 0;
  oneShots_.clear();
  paused_ = false;
  if (any) s->record({AudioActivity::Kind::Stop, 0, object().path(), {}, mute, s->paused(), 0});
}

void AudioSource::Stop() { stopVoices(); }

void AudioSource::Pause() {
  AudioSystem* s = system();
  if (!s || paused_) return;
  paused_ = true;
  if (voice_) s->backend().setPaused(voice_, true);
}

void AudioSource::UnPause() {
  AudioSystem* s = system();
  if (!s || !paused_) return;
  paused_ = false;
  // Under the listener's pause the voice stays paused; sync resumes it once that pause ends, as
  // paused_ is false by then.
  if (voice_ && !s->paused()) s->backend().setPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* s = system();
  if (!s) return false;
  const AudioBackend& b = s->backend();
  if (voice_ && b.isPlaying(voice_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return b.isPlaying(o.voice); });
}

void AudioSource::setVolume(float v) {
  if (!std::isfinite(v)) return;
  volume = unit(v);
  if (AudioSystem* s = system()) sync(*s);
}

void AudioSource::setMute(bool on) {
  mute = on;
  if (AudioSystem* s = system()) sync(*s);
}

void AudioSource::setClip(const ClipRef& c) {
  clip = c;
  if (AudioSystem* s = system()) sync(*s);
}

void AudioSource::sync(AudioSystem& s) {
  AudioBackend& b = s.backend();
  // Ended voices are forgotten before their ids are used below. This relies on the backend
  // reporting a paused voice as playing, or a pause would lose it.
  if (voice_ && !b.isPlaying(voice_)) voice_ = 0;
  std::erase_if(oneShots_, [&](const OneShot& o) { return !b.isPlaying(o.voice); });
  if (voice_ && !(clip == playingClip_)) {  // another clip was given: the old one stops
    b.stop(voice_);
    voice_ = 0;
    s.record({AudioActivity::Kind::Stop, 0, object().path(), {}, mute, s.paused(), 0});
  }
  float v = effectiveVolume(s, 1);
  // Compared at scale 1, which covers volume, mute and listener volume together; each one-shot
  // then gets its own scale again. The initial -1 lies outside the range, so the first sync always
  // applies.
  if (v != appliedVolume_) {
    if (voice_) b.setVolume(voice_, v);
    for (const OneShot& o : oneShots_) b.setVolume(o.voice, effectiveVolume(s, o.scale));
    appliedVolume_ = v;
  }
  if (s.paused() != appliedPause_) {
    // The main voice resumes only when both the listener's and the source's own pause are off.
    if (voice_) b.setPaused(voice_, s.paused() || paused_);
    for (const OneShot& o : oneShots_) b.setPaused(o.voice, s.paused());
    appliedPause_ = s.paused();
  }
}

void AudioSource::onEnable() {
  if (AudioSystem* s = system()) s->add(*this);
}

void AudioSource::start() {
  if (playOnAwake) Play();
}

void AudioSource::onDisable() {
  stopVoices();
  if (World* w = world())
    if (AudioSystem* s = audio::system(*w)) s->remove(*this);
}

void AudioSource::onDestroy() { stopVoices(); }

}  // namespace engine
