// engine/audio/AudioSystem.h — the audio of one World: the backend that sounds are played on, the
// clips by resource path (loaded once, shared), the listener's global pause and volume, and a
// record of what was started and stopped (for tests and headless checks).
//
//   AudioSystem& audio = audio::install(world);          // once; a NullAudioBackend by default
//   audio.setBackend(&mixer);                             // the host's real output
//   audio.setPaused(!soundOn);                            // the listener's pause (the game's)
//
// The listener's pause is the game's: it pauses every voice and voices started meanwhile start
// paused. The host's pause of the device (focus lost) is the backend's and independent of it.
// Sources are synced at the end of every frame's updates (the Render phase, before drawing).
// A clip that cannot be loaded is logged once and plays nothing.
// Dependencies: engine/core, AudioBackend, AudioClip, AudioSource, sdl/ClipLoader (default loader).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/core/Component.h"
#include "engine/data/ResourceRefs.h"

namespace engine {

class AudioSource;

struct AudioActivity {
  enum class Kind { Play, OneShot, Stop };
  Kind kind;
  double time;          // scaled game time of the world
  std::string source;   // the source's object path
  std::string clip;     // resource path; empty for Stop
  bool muted;           // the source was muted (it plays silently)
  bool listenerPaused;  // the listener's pause was on
  float volume;         // what the backend was given
};

class AudioSystem : public Component {
 public:
  using ClipLoader = std::function<std::shared_ptr<const PcmClip>(const std::string& path, std::string& error)>;

  AudioSystem();
  ~AudioSystem() override;

  // The output; null restores the built-in NullAudioBackend. The backend must outlive its use.
  void setBackend(AudioBackend* backend);
  AudioBackend& backend() { return *backend_; }
  // How clip paths become samples (by default: recipes and sound files under "resources").
  void setClipLoader(ClipLoader loader);
  // `silent`: recipes load as silence of their length (a run that no one hears). `cacheFolder`:
  // where synthesised recipes are kept between runs (empty: synthesised every run).
  void setResourcesRoot(std::string root, bool silent = false, std::string cacheFolder = {});
  // Loads these clips on a worker thread now, so their first play does not make them in a frame.
  void prepareInBackground(std::vector<std::string> paths);
  // Samples for a path without loading from disk (tests, generated sounds).
  void addClip(const std::string& path, std::shared_ptr<const PcmClip> pcm);
  std::shared_ptr<const AudioClip> clip(const ClipRef& ref);
  // Lets go of long clips (music, at least `minBytes` of samples) that nothing plays or holds now:
  // a track that has stopped is not kept beside the one playing. One asked for again is loaded
  // again. Returns how many were let go. With letGoOfMusic, done once a second of frames, where
  // loading a track again is cheap (read back from the sound cache, not synthesised anew).
  static constexpr size_t kLongClipBytes = size_t{1} << 20;
  size_t releaseUnplayed(size_t minBytes = kLongClipBytes);
  void letGoOfMusic(bool on) { letGoOfMusic_ = on; }

  // The listener.
  void setPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  void setVolume(float volume);
  float volume() const { return volume_; }

  const std::vector<AudioActivity>& activity() const { return activity_; }
  void clearActivity() { activity_.clear(); }
  void record(AudioActivity a);

  // Sources register themselves while enabled.
  void add(AudioSource& s);
  void remove(AudioSource& s);
  void syncAll();

  void attach(World& world);
  void onDestroy() override;

 private:
  std::unique_ptr<AudioBackend> null_;
  AudioBackend* backend_;
  ClipLoader loader_;
  std::unique_ptr<ClipPreparer> preparer_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;  // null: failed, logged once
  std::vector<Ref<AudioSource>> sources_;
  std::vector<AudioActivity> activity_;
  bool paused_ = false;
  bool letGoOfMusic_ = false;
  uint64_t syncs_ = 0;
  float volume_ = 1;
  World* world_ = nullptr;
  int systemId_ = 0;
};

namespace audio {

// Creates the world's audio system (once) and returns it.
AudioSystem& install(World& world);
// The world's audio system, or null when none was installed.
AudioSystem* system(const World& world);

}  // namespace audio

// Registers AudioSource with the type registry; safe to call repeatedly.
void registerAudioTypes();

}  // namespace engine
