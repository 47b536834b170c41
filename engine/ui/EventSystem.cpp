/*
 * Turns each pointer's raw input into calls on the handler interfaces of scene components. An
 * input updates the Pointer record kept under its id and goes on to press, move or release, which
 * hit-test through UiSystem, look for a handler up the parent chain and send the event through
 * deliver. The record carries a gesture from one phase to the next: press stores the targets that
 * move and release use later, and updateHover keeps the chain of entered objects. Stored targets
 * are Refs, tested again at delivery, because a handler may destroy or hide objects in the middle
 * of a gesture.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

bool usable(const SceneObject* o) { return o && !o->isDestroying() && o->activeInHierarchy(); }

// The handler interfaces do not derive from Component, so only a run-time cross cast can find
// them.
template <class H>
H* handlerOf(Component& c) {
  if (c.isDestroying() || !c.isActiveAndEnabled()) return nullptr;
  return dynamic_cast<H*>(&c);
}

template <class H>
bool hasHandler(const SceneObject& o) {
  for (auto& c : o.components())
    if (handlerOf<H>(*c)) return true;
  return false;
}

// The hit object or its nearest ancestor with an enabled handler of the kind.
template <class H>
SceneObject* findHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parent())
    if (usable(o) && hasHandler<H>(*o)) return o;
  return nullptr;
}

// One search covers all three interfaces, so an object with just an EndDragHandler takes the drag
// before an ancestor that has a DragHandler.
SceneObject* findDragHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parent())
    if (usable(o) &&
        (hasHandler<BeginDragHandler>(*o) || hasHandler<DragHandler>(*o) || hasHandler<EndDragHandler>(*o)))
      return o;
  return nullptr;
}

// The first enabled DragHandler decides for the whole object; one with only begin or end handlers
// uses the threshold.
bool usesThreshold(const SceneObject& o) {
  for (auto& c : o.components())
    if (auto* d = handlerOf<DragHandler>(*c)) return d->usesDragThreshold();
  return true;
}

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

// Calls `fn` on every enabled handler of kind H on the target, in component order. Stops when a
// handler destroyed or hid the object.
template <class H, class F>
static void deliver(UiSystem& ui, const Ref<SceneObject>& target, const char* label, F fn) {
  SceneObject* o = target.get();
  if (!usable(o)) return;
  // Taken before the first handler runs: afterwards `o` may dangle, and only the token can tell.
  std::weak_ptr<LifeToken> life = o->lifeToken();
  // The size is read again on each pass because a handler may add or remove components, which
  // could invalidate an iterator.
  for (size_t i = 0; i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    H* h = handlerOf<H>(*c);
    if (!h) continue;
    runGuarded(c, label, [&] { fn(*h); });
    ui.invalidate();
    auto alive = life.lock();
    // The token is tested first, since usable() reads through `o`.
    if (!alive || !alive->alive || !usable(o)) break;
  }
}

void EventSystem::process(const std::vector<PointerInput>& inputs) {
  // A handler may feed more input; walk over a copy, in storage kept from frame to frame (a call
  // inside a handler makes its own).
  std::vector<PointerInput> copy = std::move(inputsCopy_);
  copy.assign(inputs.begin(), inputs.end());
  for (const PointerInput& in : copy) process(in);
  copy.clear();
  inputsCopy_ = std::move(copy);
}

void EventSystem::process(const PointerInput& in) {
  Pointer& p = pointers_[in.id];
  bool ending = in.phase == PointerPhase::Up || in.phase == PointerPhase::Cancel;
  if (!finite(in.position)) {
    // A Down or Move without a finite position is dropped, and the record that the lookup above
    // created for a new id is removed again.
    if (!ending || !p.known) {
      if (!p.known && !p.down) pointers_.erase(in.id);
      return;  // nowhere to be; a release keeps the last position
    }
  } else {
    // The first position of a pointer has nothing to be measured from, so its delta is zero.
    // sweepTo relies on delta to find where the move started.
    p.data.delta = p.known ? in.position - p.data.position : Vec2{};
    p.data.position = in.position;
    p.known = true;
  }
  p.data.pointerId = in.id;
  switch (in.phase) {
    case PointerPhase::Down:
      // The position is already the new one here, so handlers of the cancelled gesture see where
      // the new press landed.
      if (p.down) release(p, true);
      press(p);
      break;
    case PointerPhase::Move: move(p); break;
    case PointerPhase::Up:
    case PointerPhase::Cancel:
      if (p.down) release(p, in.phase == PointerPhase::Cancel);
      // The mouse, with its negative id, keeps its record, so its hover and last position survive
      // a button release. Exits go out before the erase because they pass the record's own data.
      if (in.id >= 0) {  // a lifted finger is gone: it leaves whatever it was over
        updateHover(p, nullptr);
        pointers_.erase(in.id);
      }
      break;
  }
}

// Hover is left alone: the records stay and no exit events are sent.
void EventSystem::cancelAll() {
  for (auto& [id, p] : pointers_)
    if (p.down) release(p, true);
}

SceneObject* EventSystem::hitTest(Pointer& p) {
  UiHit hit = ui_.raycast(p.data.position);
  p.data.canvas = hit.canvas;
  p.camera = hit.camera;
  return hit.object;
}

void EventSystem::press(Pointer& p) {
  SceneObject* hit = hitTest(p);
  updateHover(p, hit);
  PointerEventData& d = p.data;
  d.pressPosition = d.position;
  // A press reports no movement, however far it is from the pointer's last position.
  d.delta = {};
  d.dragging = false;
  d.eligibleForClick = true;
  d.rawPressed = hit;
  d.pressCanvas = d.canvas;
  d.pressCamera = p.camera;

  SceneObject* click = findHandler<PointerClickHandler>(hit);
  SceneObject* pressed = findHandler<PointerDownHandler>(hit);
  // This fallback comes before the double-tap test clears `click`, so a refused click handler is
  // still pressed and still gets its pointer up.
  if (!pressed) pressed = click;
  if (click && secondTapOnNewScreen(d.position, d.canvas.get())) click = nullptr;
  SceneObject* drag = findDragHandler(hit);
  // What another finger holds is not taken from it.
  if (pressed && isHeld(pressed, d.pointerId)) pressed = nullptr;
  if (click && isHeld(click, d.pointerId)) click = nullptr;
  if (drag && isHeld(drag, d.pointerId)) drag = nullptr;
  d.pressed = pressed;
  d.dragged = drag;
  p.click = click;
  // Set before the delivery below, so a handler that asks isPointerDown or isHeld already sees
  // this press.
  p.down = true;

  // The threshold is fixed for the gesture: 10 reference pixels on a canvas with scale factor 2
  // make 20 screen pixels.
  float scale = d.canvas ? d.canvas->scaleFactor() : ui_.referenceScale();
  p.thresholdPx = dragThreshold * scale;
  deliver<PointerDownHandler>(ui_, d.pressed, "onPointerDown", [&](PointerDownHandler& h) { h.onPointerDown(d); });
}

// Samples lie strictly between the two ends. With a step of 8 pixels, a move of 40 gives 5 samples
// at 1/6 to 5/6 of the way, about 6.7 pixels apart. Gaps stay below the step until the sample cap
// is reached.
void EventSystem::sweepTo(Pointer& p) {
  const Vec2 to = p.data.position;
  const Vec2 from = to - p.data.delta;
  const float step = sweepStep * ui_.referenceScale();
  const float length = p.data.delta.length();
  // Written as negations so that a NaN returns here too, as does a step of zero, which must not
  // reach the division.
  if (!(step > 0) || !(length > step)) return;
  // Capped before the conversion: a move across a huge window (or a scripted one) stays defined.
  const int samples = static_cast<int>(std::min(length / step, static_cast<float>(kMaxSweepSamples)));
  const Ref<SceneObject> start(findHandler<PointerSweepHandler>(p.data.hovered.get()));
  const Ref<SceneObject> end(findHandler<PointerSweepHandler>(ui_.raycast(to).object));  // entered as usual
  std::vector<Ref<SceneObject>> crossed;
  for (int i = 1; i <= samples; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(samples + 1);
    // Handlers read the crossing point from the shared data, so the position is changed for each
    // sample and put back after the loop. Raycasting directly instead of through hitTest leaves
    // the noted canvas and camera as they were.
    p.data.position = from + (to - from) * t;
    Ref<SceneObject> target(findHandler<PointerSweepHandler>(ui_.raycast(p.data.position).object));
    if (!target || target == start || target == end) continue;
    if (std::any_of(crossed.begin(), crossed.end(), [&](const Ref<SceneObject>& r) { return r == target; })) continue;
    crossed.push_back(target);
    deliver<PointerSweepHandler>(ui_, target, "onPointerSweep",
                                 [&](PointerSweepHandler& h) { h.onPointerSweep(p.data); });
  }
  p.data.position = to;
}

void EventSystem::move(Pointer& p) {
  // Must come before updateHover, because sweepTo takes `hovered` as the place the pointer came
  // from.
  if (p.down) sweepTo(p);
  SceneObject* hit = hitTest(p);
  updateHover(p, hit);
  if (!p.down) return;
  PointerEventData& d = p.data;
  SceneObject* drag = d.dragged.get();
  if (!usable(drag)) return;
  if (!d.dragging) {
    // Measures the straight distance from the press, not the path travelled. With a threshold of
    // 15 pixels, 14 waits and exactly 15 begins the drag.
    if (usesThreshold(*drag) && (d.position - d.pressPosition).length() < p.thresholdPx) return;
    if (d.pressed && d.pressed.get() != drag) {
      deliver<PointerUpHandler>(ui_, d.pressed, "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(d); });
      // Clearing it keeps release from sending a second pointer up. When the pressed object is
      // also the dragged one this branch is skipped, and a release over it can still click.
      d.pressed = nullptr;
      d.eligibleForClick = false;
    }
    d.dragging = true;
    deliver<BeginDragHandler>(ui_, d.dragged, "onBeginDrag", [&](BeginDragHandler& h) { h.onBeginDrag(d); });
  }
  // The move that begins a drag also sends its first onDrag.
  deliver<DragHandler>(ui_, d.dragged, "onDrag", [&](DragHandler& h) { h.onDrag(d); });
}

void EventSystem::release(Pointer& p, bool cancelled) {
  PointerEventData& d = p.data;
  SceneObject* hit = cancelled ? nullptr : hitTest(p);
  if (!cancelled) updateHover(p, hit);
  deliver<PointerUpHandler>(ui_, d.pressed, "onPointerUp", [&](PointerUpHandler& h) { h.onPointerUp(d); });
  // Handlers are compared, not hit objects, so a press on a button's label and a release on its
  // icon still click the button.
  if (!cancelled && d.eligibleForClick && p.click && findHandler<PointerClickHandler>(hit) == p.click.get()) {
    // Must precede the delivery: a screen opened by the click handler would otherwise be recorded
    // as already on show.
    noteClick(d.position);
    deliver<PointerClickHandler>(ui_, p.click, "onPointerClick", [&](PointerClickHandler& h) { h.onPointerClick(d); });
  }
  if (!cancelled && d.dragging) {
    Ref<SceneObject> drop = findHandler<DropHandler>(hit);
    deliver<DropHandler>(ui_, drop, "onDrop", [&](DropHandler& h) { h.onDrop(d); });
  }
  if (d.dragging) deliver<EndDragHandler>(ui_, d.dragged, "onEndDrag", [&](EndDragHandler& h) { h.onEndDrag(d); });
  // The state is reset last, so up, click, drop and end drag handlers still see the gesture's
  // data.
  p.down = false;
  p.click = nullptr;
  d.pressed = nullptr;
  d.rawPressed = nullptr;
  d.dragged = nullptr;
  d.dragging = false;
  d.eligibleForClick = false;
}

void EventSystem::updateHover(Pointer& p, SceneObject* hit) {
  p.data.hovered = hit;
  // Over the same objects as before (the usual case): nothing enters or leaves.
  SceneObject* at = hit;
  size_t same = 0;
  // Walks the new chain beside the stored one without allocating. Both must run out together, or
  // one chain is longer and the hover has changed.
  for (; at && same < p.entered.size() && p.entered[same].get() == at; at = at->parent()) ++same;
  if (!at && same == p.entered.size()) return;
  std::vector<Ref<SceneObject>> now;
  for (SceneObject* o = hit; o; o = o->parent()) now.emplace_back(o);
  auto contains = [](const std::vector<Ref<SceneObject>>& v, SceneObject* o) {
    return std::any_of(v.begin(), v.end(), [o](const Ref<SceneObject>& r) { return r.get() == o; });
  };
  std::vector<Ref<SceneObject>> before = std::move(p.entered);
  // Stored before any event goes out, so a nested call compares against the new chain.
  p.entered = now;
  for (auto& r : before)
    if (r && !contains(now, r.get()))
      deliver<PointerExitHandler>(ui_, r, "onPointerExit", [&](PointerExitHandler& h) { h.onPointerExit(p.data); });
  // Enters go parent first, the reverse of exits. Moving between two children of one panel, the
  // panel hears neither.
  for (size_t i = now.size(); i-- > 0;)
    if (now[i] && !contains(before, now[i].get()))
      deliver<PointerEnterHandler>(ui_, now[i], "onPointerEnter",
                                   [&](PointerEnterHandler& h) { h.onPointerEnter(p.data); });
}

void EventSystem::noteClick(Vec2 at) {
  lastClick_.any = true;
  lastClick_.time = ui_.unscaledTime();
  lastClick_.at = at;
  lastClick_.onShow.clear();
  const UiTree& tree = ui_.tree();
  for (const UiHitEntry& hit : tree.hits()) {
    int index = tree.graphics()[static_cast<size_t>(hit.graphic)].canvas;
    // A negative index means the graphic has no canvas to record.
    if (index < 0) continue;
    Canvas* canvas = tree.canvases()[static_cast<size_t>(index)].canvas;
    bool known = std::any_of(lastClick_.onShow.begin(), lastClick_.onShow.end(),
                             [&](const Ref<Canvas>& r) { return r.get() == canvas; });
    if (!known) lastClick_.onShow.emplace_back(canvas);
  }
}

// At reference scale 2 the reach is 160 screen pixels. A distance of exactly 160 still counts,
// while a gap of exactly 0.35 s is already too late.
bool EventSystem::secondTapOnNewScreen(Vec2 at, const Canvas* canvas) const {
  if (!canvas || !lastClick_.any) return false;
  if (ui_.unscaledTime() - lastClick_.time >= kDoubleTapSeconds) return false;
  if ((at - lastClick_.at).length() > kDoubleTapReach * ui_.referenceScale()) return false;
  return std::none_of(lastClick_.onShow.begin(), lastClick_.onShow.end(),
                      [&](const Ref<Canvas>& r) { return r.get() == canvas; });
}

// Asks the same question as press without touching any pointer's record.
bool EventSystem::clickRefusedAt(Vec2 screen) {
  UiHit hit = ui_.raycast(screen);
  return findHandler<PointerClickHandler>(hit.object) && secondTapOnNewScreen(screen, hit.canvas);
}

SceneObject* EventSystem::hovered(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : it->second.data.hovered.get();
}

bool EventSystem::isPointerDown(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.down;
}

// An object that was merely hit, with no handler that took the press or drag, is not held.
bool EventSystem::isHeld(const SceneObject* obj, int exceptPointer) const {
  if (!obj) return false;
  for (auto& [id, p] : pointers_)
    if (id != exceptPointer && p.down && (p.data.pressed == obj || p.data.dragged == obj)) return true;
  return false;
}

}  // namespace engine
