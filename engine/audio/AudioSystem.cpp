/*
 * Keeps one world's clips, sources and current output, and drives them from a system that attach
 * adds to the Render phase. A clip request tries the cache, then the background preparer, then the
 * loader, and the result is cached even when it is null. Sources pull volume and pause from here
 * during syncAll, so the listener's setters only store a value.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/sdl/ClipLoader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldService.h"

namespace engine {

namespace {
constexpr size_t kMaxActivity = 4096;           // the oldest half is dropped beyond this
constexpr uint64_t kSyncsBetweenReleases = 60;  // about a second of frames
}  // namespace

// null_ is declared before backend_ and so is built first; backend_ therefore points to a real
// backend from the start.
AudioSystem::AudioSystem() : null_(std::make_unique<NullAudioBackend>()), backend_(null_.get()) {
  setResourcesRoot("resources");
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(AudioBackend* backend) {
  // Voices belong to the backend that started them, so they are stopped while it is still the
  // current one.
  backend_->stopAll();
  backend_ = backend ? backend : null_.get();
}

void AudioSystem::setClipLoader(ClipLoader loader) {
  preparer_.reset();  // what it made came from the old loader
  loader_ = std::move(loader);
  // Failed paths are forgotten too and get another try with the new loader. Clips given through
  // addClip also go, so add them after setting the loader.
  clips_.clear();
}

void AudioSystem::setResourcesRoot(std::string root, bool silent, std::string cacheFolder) {
  setClipLoader(
      [root = std::move(root), silent, cache = std::move(cacheFolder)](const std::string& path, std::string& error) {
        ClipLoadResult r = loadClip(root, path, silent, cache);
        for (const std::string& e : r.errors) error += (error.empty() ? "" : "; ") + e;
        return r.clip;
      });
}

void AudioSystem::addClip(const std::string& path, std::shared_ptr<const PcmClip> pcm) {
  // A null sample pointer marks the path as failed: clip() then returns null without loading or
  // logging.
  clips_[path] = pcm ? std::make_shared<AudioClip>(std::move(pcm)) : nullptr;
}

void AudioSystem::prepareInBackground(std::vector<std::string> paths) {
  std::erase_if(paths, [&](const std::string& p) { return clips_.count(p) > 0; });
  // Replaces any earlier preparer; a path that one had not handed over is loaded on demand by
  // clip().
  preparer_ = std::make_unique<ClipPreparer>(loader_, std::move(paths));
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const ClipRef& ref) {
  if (ref.empty()) return nullptr;
  if (auto it = clips_.find(ref.path); it != clips_.end()) return it->second;
  std::string error;
  std::shared_ptr<const PcmClip> pcm;
  // A prepared entry counts even if its clip is null: its error is reported and the loader is not
  // tried again.
  if (auto prepared = preparer_ ? preparer_->take(ref.path) : std::nullopt) {
    pcm = std::move(prepared->clip);
    error = std::move(prepared->error);
  } else if (loader_) {
    pcm = loader_(ref.path, error);
  }
  if (!pcm) Log::error("Sound \"" + ref.path + "\" not loaded: " + (error.empty() ? "no loader" : error));
  auto c = pcm ? std::make_shared<AudioClip>(std::move(pcm)) : nullptr;
  // Null is stored as well, so the next request is answered by the lookup above and the error is
  // not logged twice.
  clips_[ref.path] = c;
  return c;
}

size_t AudioSystem::releaseUnplayed(size_t minBytes) {
  return std::erase_if(clips_, [&](const auto& entry) {
    // Must stay a reference: a copy would raise the use count to 2 and nothing would ever be
    // released. Null entries are kept, so failures stay remembered. The default limit of 1048576
    // bytes is 524288 samples, about 11.9 seconds of mono at 44100 Hz.
    const std::shared_ptr<const AudioClip>& c = entry.second;
    // Held only here: no source keeps it and no voice plays its samples.
    return c && c.use_count() == 1 && c->pcm().use_count() == 1 &&
           c->pcm()->samples.size() * sizeof(c->pcm()->samples[0]) >= minBytes;
  });
}

void AudioSystem::setVolume(float volume) {
  if (std::isfinite(volume)) volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::record(AudioActivity a) {
  // Callers pass 0 as the time and it is stamped here; before attach it stays 0.
  if (world_) a.time = world_->time().time;
  // At 4096 entries the oldest 2048 go in one erase, so the remaining entries are shifted once per
  // 2048 records, not on each one.
  if (activity_.size() >= kMaxActivity) activity_.erase(activity_.begin(), activity_.begin() + kMaxActivity / 2);
  activity_.push_back(std::move(a));
}

void AudioSystem::add(AudioSource& s) {
  for (auto& r : sources_)
    if (r.get() == &s) return;
  sources_.emplace_back(&s);
}

void AudioSystem::remove(AudioSource& s) {
  std::erase_if(sources_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &s; });
}

void AudioSystem::syncAll() {
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
  for (size_t i = 0; i < sources_.size(); ++i)  // by index: a sync never adds sources
    if (AudioSource* s = sources_[i].get()) s->sync(*this);
  // The counter moves only while letGoOfMusic_ is on, so releases come on the 60th, 120th and
  // later counted syncs.
  if (letGoOfMusic_ && ++syncs_ % kSyncsBetweenReleases == 0) releaseUnplayed();
}

void AudioSystem::attach(World& world) {
  if (world_) return;
  world_ = &world;
  systemId_ = world.addSystem(FramePhase::Render, [this](World& w) {
    // Advanced before the sync, so voices that end in this step are dropped in the same frame.
    // Unscaled time keeps sound independent of the game's time scale.
    backend_->advance(w.time().unscaledDeltaTime);
    syncAll();
  });
}

void AudioSystem::onDestroy() {
  // The system's callback captures this object, so it must be removed before the object goes.
  if (world_ && systemId_) world_->removeSystem(systemId_);
  systemId_ = 0;
  backend_->stopAll();
}

namespace audio {

AudioSystem* system(const World& world) { return service::find<AudioSystem>(world); }
AudioSystem& install(World& world) { return service::install<AudioSystem>(world, "AudioSystem"); }

}  // namespace audio

}  // namespace engine
