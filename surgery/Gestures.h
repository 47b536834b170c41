// surgery/Gestures.h — which touches on a wound target count as the gesture its task asks for,
// under the control scheme in play (core/ControlScheme::effective):
//   carry  the instrument brought onto the target in one press, begun after the task was offered
//          and not on the target itself: how a spot is wiped (cotton, sanitizer) and an
//          instrument placed (tourniquet, needle, bandage);
//   dab    a press landing on the target with the instrument held: each one a separate press
//          (the ointment points take a carry as well);
//   stroke the held instrument drawn across the target in one press (a stitch: see
//          ItemToBePlacedStitching, which measures the stroke);
//   Tap to place turns a carry into a tap on the target (a press landing there counts as well).
// Only the finger held longest counts, so two fingers at once make one gesture; a press begun
// before the task was offered (the one that picked the tray slot, a finger still down from the
// task before) counts for nothing. A hover (no button) is never a gesture.
// Placing an instrument that is carried onto a drawn target (a shard into the dish, a retractor,
// a pad) asks `carriesOnto` or `stillCarrying`, and `letGo` tells where a carry ended.
// A wipe stroke that crosses no spot is a slip (Slips, MissedWipe): `watchWipe` runs once a frame
// from the sequencer while a wiping task is up and tells it at the stroke's end.
// Dependencies: engine/core (Input, World), core/ControlScheme, core/Slips.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

namespace engine {
class World;
}

class Gestures {
 public:
  Gestures() = delete;
  // A stroke shorter than this (screen pixels) is a tap, not a wipe that missed.
  static constexpr float kStrokePixels = 24;

  // The task's instrument is offered now: presses already down do not count for it.
  static void offer(const engine::World& w);
  // Whether this pointer, entering a target now, carries the instrument there (see above), or
  // under Tap to place taps it.
  static bool arrives(const engine::World& w, int pointerId);
  // Whether this pointer pressed onto the target this frame: a dab (and a tap).
  static bool dabs(const engine::World& w, int pointerId);
  // Whether this pointer's press may work the task at all: pressed (or just lifted), begun after
  // the offer, by the first finger. The blade and the held points read it every frame.
  static bool fresh(const engine::World& w, int pointerId);
  // Whether this pointer, held now, draws the task's stroke: a press begun after the offer, by
  // the first finger (a stitch across the wound).
  static bool strokes(const engine::World& w, int pointerId);
  // A spot of the running wipe was taken by this pointer's press.
  static void spotTaken(const engine::World& w, int pointerId);
  // Once a frame while a wiping task is up: a stroke that ended touching no spot is a slip.
  static void watchWipe(const engine::World& w);
  // The press of this pointer if it counts (begun after the offer, the first finger, down now),
  // else 0: the press a carry begins with.
  static uint64_t freshPress(const engine::World& w, int pointerId);
  // Whether the first finger brings the held instrument onto `target` (screen pixels) now as a
  // carry: held (or lifting) in a press begun after the offer and not on the target itself.
  // Under Tap to place a fresh press there (down, or lifting) counts as well.
  static bool carriesOnto(const engine::World& w, const engine::Rect& target);
  // Whether the first finger is still in (or lifting from) the press `press` a carry began with;
  // under Tap to place any fresh press (down, or lifting) goes on with it.
  static bool stillCarrying(const engine::World& w, uint64_t press);
  // Where the first finger lifted this frame, for a press begun after the offer and not cut short
  // (a pause, focus lost, the back key cancel it): a carry's end.
  static std::optional<engine::Vec2> letGo(const engine::World& w);
  // Forget the offer and the stroke (a new level; tests).
  static void reset();

  static void registerType();  // the level-group reset

 private:
  static bool counts(const engine::World& w, int pointerId);
  static inline uint64_t offeredAt_ = 0;
  static inline uint64_t strokePress_ = 0;  // the press being watched as a wipe stroke
  static inline uint64_t spotPress_ = 0;    // the last press that took a spot
  static inline engine::Vec2 strokeStart_;
  static inline float strokeLength_ = 0;
  static inline engine::Vec2 strokeLast_;
};
