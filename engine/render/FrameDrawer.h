// engine/render/FrameDrawer.h — draws a frame's list on a renderer at the cost of what changed.
//
//   FrameDrawer frames;
//   frames.draw(renderer, list, clear);   // false: the screen already shows this list
//   frames.redrawAll();                   // the next frame is drawn whole (window exposed, ...)
//
// A list equal to the one on screen is not drawn at all. On a renderer that keeps its pixels from
// frame to frame (Renderer::keepsFrame: the software renderer), a changed list is drawn only over
// the damaged area: the union of the screen bounds, before and after, of the items that differ
// (item by item in list order; a list that grew or shrank damages its extra items too), each as
// the renderer really draws it (Renderer::drawnBounds), widened by a pixel for edge blending; a
// text typed on damages only the glyphs it newly shows (Renderer::typedBounds).
// Inside that rectangle every item is drawn again in order, clipped to it, so the pixels equal a
// whole redraw. When the damage covers more than `maxShare` of the screen, the frame is drawn
// whole: one rectangle of union is then no cheaper than everything.
// Dependencies: engine/render (Renderer, FrameChange), engine/ui (DrawList).
#pragma once

#include <chrono>
#include <optional>

#include "engine/render/Renderer.h"
#include "engine/ui/DrawList.h"

namespace engine {

// The damaged rectangle between two lists in screen pixels (origin bottom left), clamped to the
// screen; nothing when they draw the same. `bounds` says where an item really lands, `typed`
// (optional) where a text typed on changes (Renderer::typedBounds).
template <typename Bounds, typename Typed>
std::optional<Rect> damagedArea(const DrawList& before, const DrawList& after, Bounds&& bounds, Typed&& typed);
template <typename Bounds>
std::optional<Rect> damagedArea(const DrawList& before, const DrawList& after, Bounds&& bounds);

class FrameDrawer {
 public:
  struct Options {
    bool damage = true;     // false: every changed frame is drawn whole
    float maxShare = 0.5f;  // damage over this share of the screen draws the whole frame
    // A frame whose rasters are still being made (Renderer::prepare) leaves the screen as it is
    // for up to this many seconds rather than wait for them; 0: it waits, so what is drawn never
    // depends on timing (headless runs, tests).
    double holdSeconds = 0;
  };
  FrameDrawer() = default;
  explicit FrameDrawer(Options options) : options_(options) {}

  // Draws `list` unless the screen shows it already; true when it drew (and presented).
  bool draw(Renderer& renderer, const DrawList& list, Color clear);
  void redrawAll() { whole_ = true; }
  // What the last drawn frame covered: nothing for a whole frame.
  const std::optional<Rect>& lastDamage() const { return lastDamage_; }

 private:
  Options options_;
  DrawList onScreen_;
  bool whole_ = true;
  std::optional<std::chrono::steady_clock::time_point> heldSince_;
  std::optional<Rect> lastDamage_;
};

}  // namespace engine

#include "engine/render/FrameDamage.inl"
