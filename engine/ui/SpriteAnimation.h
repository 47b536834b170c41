// engine/ui/SpriteAnimation.h — named frame sequences played on an Image. Not a general animation
// system: one sequence plays at a time, frame by frame, on scaled time (a paused game, time scale
// 0, holds the frame it shows).
//
//   on / off      switched on (enabled, object active) with playOnEnable, the default sequence
//                 plays from its first frame; switched off, the frame shown stays and nothing
//                 advances; plays and triggers are not taken while off
//   Play(name)    switches to a sequence (one already playing keeps going)
//   SetTrigger(t) the sequence whose `trigger` is t, always from its first frame
//   PlayDefault() the default sequence (`defaultSequence`, else the first one) from its first frame
//   Stop()        holds the frame shown
// A sequence that does not loop ends on its last frame and hands over to its `next` sequence, or
// to the default one; the default sequence itself, not looping, stays on its last frame.
//
// A sequence's frames are a list of sprites, or a declared frame sequence: the resource path of a
// "<drawing>.frames.json" without ".json" ("art/fx/stitch.frames"), whose frame i is the sprite
// "art/fx/stitch.frames#i" (see docs/art.md). Frames show through the Image's sprite, so an
// override sprite set by the game still wins. An unknown sequence or trigger, a sequence without
// frames or a broken declaration is logged and refused: what plays keeps playing.
// Dependencies: engine/core, engine/data (Resources through the SceneManager), Image.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ResourceRefs.h"

namespace engine {

class Image;

struct SpriteSequence {
  std::string name;
  std::string trigger;            // SetTrigger(trigger) restarts this sequence; empty: none
  std::vector<SpriteRef> frames;  // drawn frames, in order…
  std::string frameSequence;      // …or a declared sequence ("art/…/name.frames")
  float frameTime = 0.1f;         // seconds per frame (at least kMinFrameTime)
  bool loop = false;
  std::string next;  // played when a one-shot ends; empty: the default sequence
};

class SpriteAnimation : public Component {
 public:
  static constexpr float kMinFrameTime = 0.01f;

  Ref<Image> image;  // empty: the Image of this object (once set and destroyed: none)
  std::vector<SpriteSequence> sequences;
  std::string defaultSequence;  // empty: the first sequence
  bool playOnEnable = true;

  // Each returns whether the request was taken (refusals are logged).
  bool Play(const std::string& name);
  bool SetTrigger(const std::string& trigger);
  bool PlayDefault();
  void Stop() { playing_ = false; }

  bool isPlaying() const { return playing_; }
  // The sequence shown ("" before any) and its frame.
  std::string currentSequence() const;
  int frameIndex() const { return frame_; }

  void onEnable() override;
  void update() override;

 private:
  int indexOf(const std::string& name) const;
  int defaultIndex() const;
  // The frames of a sequence: drawn ones, or the declared sequence's (read once, then cached).
  const std::vector<SpriteRef>& framesOf(const SpriteSequence& s);
  // Starts sequence `index` at its first frame; false (logged) when it has no frames or no image.
  bool playFromStart(int index);
  void endOneShot();
  Image* target() const;
  bool show();
  void refuse(const std::string& why) const;

  int current_ = -1;
  int frame_ = 0;
  float elapsed_ = 0;
  bool playing_ = false;
  std::map<std::string, std::vector<SpriteRef>> declared_;
};

// Registers SpriteAnimation and its SpriteSequence record; safe to call repeatedly.
void registerSpriteAnimationTypes();

}  // namespace engine
