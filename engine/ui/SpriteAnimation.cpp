/*
 * Steps through named lists of sprites and writes the current one to an Image. Play, SetTrigger,
 * PlayDefault and the end of a one-shot all choose an index and go through playFromStart, which
 * checks that the sequence can be shown before it touches the playing state. From then on update
 * collects scaled time in elapsed_ and spends it one frame time at a time. framesOf supplies the
 * frames for both the checks and the stepping, loading a declared sequence on first use.
 */
#include "engine/ui/SpriteAnimation.h"

#include <algorithm>
#include <optional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace engine {

namespace {

// Longest declared sequence (the data check allows 1 to 60 frames).
constexpr int kMaxDeclaredFrames = 60;
// Frames one update may step through: a huge time scale cannot spin the frame.
constexpr int kMaxStepsPerUpdate = 1000;

// The frame count of a declared sequence, or nothing with `why` set.
std::optional<int> declaredFrameCount(const World* world, const std::string& path, std::string* why) {
  // Without a world or a scene manager there is nothing to read through; the caller gets a reason
  // to log instead of a crash.
  SceneManager* scenes = world ? SceneManager::of(*world) : nullptr;
  if (!scenes) {
    *why = "no resources to read \"" + path + "\" from";
    return std::nullopt;
  }
  std::string error;
  auto text = scenes->resources().readText(path, ".json", &error);
  if (!text) {
    *why = "frame sequence \"" + path + "\": " + error;
    return std::nullopt;
  }
  // Exceptions are turned off, so malformed text yields a discarded value, which fails the object
  // test below like any other wrong top-level type.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    *why = "frame sequence \"" + path + "\" is not a JSON object";
    return std::nullopt;
  }
  auto frames = j.find("frames");
  // A declaration without a frame count is a single-frame sequence.
  if (frames == j.end()) return 1;
  // Range-checked as long long before the narrowing to int, so a huge number is refused rather
  // than wrapped into range.
  if (!frames->is_number_integer() || frames->get<long long>() < 1 || frames->get<long long>() > kMaxDeclaredFrames) {
    *why = "frame sequence \"" + path + "\": frames must be a whole number from 1 to 60";
    return std::nullopt;
  }
  return frames->get<int>();
}

}  // namespace

std::string SpriteAnimation::currentSequence() const {
  return current_ >= 0 && current_ < static_cast<int>(sequences.size()) ? sequences[static_cast<size_t>(current_)].name
                                                                        : std::string();
}

void SpriteAnimation::refuse(const std::string& why) const {
  Log::warn("SpriteAnimation on " + object().path() + ": " + why);
}

int SpriteAnimation::indexOf(const std::string& name) const {
  for (size_t i = 0; i < sequences.size(); ++i)
    if (sequences[i].name == name) return static_cast<int>(i);
  return -1;
}

// Gives -1 both for an empty list and for a default name that matches nothing; PlayDefault tells
// the two apart for its message.
int SpriteAnimation::defaultIndex() const {
  if (sequences.empty()) return -1;
  return defaultSequence.empty() ? 0 : indexOf(defaultSequence);
}

// The returned reference stays valid while other sequences are loaded, because inserting into a
// std::map does not move its entries.
const std::vector<SpriteRef>& SpriteAnimation::framesOf(const SpriteSequence& s) {
  if (s.frameSequence.empty()) return s.frames;
  auto it = declared_.find(s.frameSequence);
  if (it != declared_.end()) return it->second;
  std::vector<SpriteRef> frames;
  std::string why;
  if (auto n = declaredFrameCount(world(), s.frameSequence, &why)) {
    for (int i = 0; i < *n; ++i) frames.push_back({s.frameSequence + "#" + std::to_string(i)});
  } else {
    refuse(why);  // once: the empty result is cached too
  }
  // Keyed by path, so sequences sharing a declaration share its frames. A count of 3 for
  // "art/fx/stitch.frames" gives the sprites "#0" to "#2" on that path.
  return declared_.emplace(s.frameSequence, std::move(frames)).first->second;
}

Image* SpriteAnimation::target() const {
  if (image.expired()) return nullptr;  // its image is gone: nothing to show on
  return image ? image.get() : object().getComponent<Image>();
}

bool SpriteAnimation::show() {
  Image* target = this->target();
  if (!target) return false;
  const auto& frames = framesOf(sequences[static_cast<size_t>(current_)]);
  if (frame_ < 0 || frame_ >= static_cast<int>(frames.size())) return false;
  target->sprite = frames[static_cast<size_t>(frame_)];
  return true;
}

bool SpriteAnimation::playFromStart(int index) {
  const SpriteSequence& s = sequences[static_cast<size_t>(index)];
  // Both checks come before any member changes, so a refused request leaves the current sequence,
  // frame and elapsed time as they were.
  if (framesOf(s).empty()) {
    refuse("sequence \"" + s.name + "\" has no frames");
    return false;
  }
  if (!target()) {
    refuse("no Image to show sequence \"" + s.name + "\" on");
    return false;
  }
  current_ = index;
  frame_ = 0;
  elapsed_ = 0;
  playing_ = true;
  show();
  return true;
}

bool SpriteAnimation::Play(const std::string& name) {
  int i = indexOf(name);
  // The name is looked up before the enabled test, so a misspelt name is logged even while the
  // component is off.
  if (i < 0) {
    refuse("no sequence named \"" + name + "\"");
    return false;
  }
  if (!enabled()) return false;
  // Asking for the same sequence every frame does not hold it on frame 0. After Stop, or once a
  // one-shot has ended, the same call starts it over.
  if (i == current_ && playing_) return true;
  return playFromStart(i);
}

bool SpriteAnimation::SetTrigger(const std::string& trigger) {
  // An empty trigger must not match, or it would pick the first sequence that has none set. With
  // duplicates the first in the list wins.
  auto it = std::find_if(sequences.begin(), sequences.end(),
                         [&](const SpriteSequence& s) { return !trigger.empty() && s.trigger == trigger; });
  if (it == sequences.end()) {
    refuse("no sequence has the trigger \"" + trigger + "\"");
    return false;
  }
  if (!enabled()) return false;
  return playFromStart(static_cast<int>(it - sequences.begin()));
}

bool SpriteAnimation::PlayDefault() {
  int i = defaultIndex();
  if (i < 0) {
    refuse(sequences.empty() ? "no sequences" : "no default sequence named \"" + defaultSequence + "\"");
    return false;
  }
  if (!enabled()) return false;
  return playFromStart(i);
}

void SpriteAnimation::onEnable() {
  // The empty check keeps a component with no sequences from logging a refusal each time it is
  // enabled.
  if (playOnEnable && !sequences.empty()) PlayDefault();
}

// A one-shot has shown its last frame for its whole time: on to `next`, else the default.
void SpriteAnimation::endOneShot() {
  const SpriteSequence& s = sequences[static_cast<size_t>(current_)];
  int to = s.next.empty() ? defaultIndex() : indexOf(s.next);
  if (!s.next.empty() && to < 0) refuse("sequence \"" + s.name + "\" names no sequence \"" + s.next + "\" to go on to");
  // A default sequence with no `next` would hand over to itself, so it stops here instead. One
  // that names itself in `next` does restart. A refused start also stops playback, leaving the
  // last frame shown.
  if (to < 0 || (to == current_ && s.next.empty()) || !playFromStart(to)) playing_ = false;
}

void SpriteAnimation::update() {
  if (!playing_) return;
  if (current_ < 0 || current_ >= static_cast<int>(sequences.size())) {
    playing_ = false;  // the sequences were replaced under it
    return;
  }
  float dt = world()->time().deltaTime;
  // Written as a negation so that a NaN step is dropped along with zero and negative ones.
  if (!(dt > 0)) return;
  elapsed_ += dt;
  for (int steps = 0; playing_ && steps < kMaxStepsPerUpdate; ++steps) {
    float frameTime = std::max(sequences[static_cast<size_t>(current_)].frameTime, kMinFrameTime);
    // With 0.1 s frames and 0.25 s elapsed, the loop advances two frames and returns with 0.05 s
    // kept for the next update.
    if (!(elapsed_ >= frameTime)) return;  // also ends on a NaN frame time
    elapsed_ -= frameTime;
    const SpriteSequence& s = sequences[static_cast<size_t>(current_)];
    int count = static_cast<int>(framesOf(s).size());
    if (frame_ + 1 < count) {
      ++frame_;
    } else if (s.loop) {
      frame_ = 0;
    } else {
      // Saved because playFromStart, called inside endOneShot, resets elapsed_ to 0. That call has
      // also shown the new first frame, so the loop skips show().
      float carried = elapsed_;
      endOneShot();
      elapsed_ = carried;  // the next sequence keeps the time already past
      continue;
    }
    show();
  }
  // Also reached when a one-shot has just stopped, so no leftover time remains.
  elapsed_ = 0;  // stepped the most one update may: drop the backlog
}

void registerSpriteAnimationTypes() {
  registerRecord<SpriteSequence>("SpriteSequence", [](auto& b) {
    b.field("name", &SpriteSequence::name);
    b.field("trigger", &SpriteSequence::trigger);
    b.field("frames", &SpriteSequence::frames);
    b.field("frameSequence", &SpriteSequence::frameSequence);
    b.field("frameTime", &SpriteSequence::frameTime);
    b.field("loop", &SpriteSequence::loop);
    b.field("next", &SpriteSequence::next);
  });
  registerComponent<SpriteAnimation>("SpriteAnimation", [](auto& b) {
    b.field("image", &SpriteAnimation::image);
    b.field("sequences", &SpriteAnimation::sequences);
    b.field("defaultSequence", &SpriteAnimation::defaultSequence);
    b.field("playOnEnable", &SpriteAnimation::playOnEnable);
    b.method("Play", &SpriteAnimation::Play);
    b.method("SetTrigger", &SpriteAnimation::SetTrigger);
    b.method("PlayDefault", &SpriteAnimation::PlayDefault);
    b.method("Stop", &SpriteAnimation::Stop);
  });
}

}  // namespace engine
