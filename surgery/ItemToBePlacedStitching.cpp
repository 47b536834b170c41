/*
 * Passes one needle along a chain of stitch points, each naming the next through nextStitch.
 * Enabling a point shows the arrow that points under one parent share, and update turns it as the
 * needle moves. takeStitch hides it, adopts the needle and activates the next point, whose
 * onEnable shows the arrow again. Under Tap to place, onDrop and tapped lead to takeStitch; under
 * the other schemes both return early, and line() gives the geometry a stroke is measured against.
 */
#include "surgery/ItemToBePlacedStitching.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/ControlScheme.h"
#include "core/GameWorld.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiSystem.h"
#include "surgery/DragHandlerStitching.h"
#include "surgery/Gestures.h"
#include "surgery/StitchingWound.h"

namespace {

engine::Vec2 centreOnScreen(const engine::SceneObject& o) {
  return engine::ui::screenMatrix(o).apply(o.localRect().center());
}

bool tapToPlace() { return controlscheme::effective() == ControlScheme::TapToPlace; }

}  // namespace

engine::SceneObject* ItemToBePlacedStitching::item() const {
  const auto& kids = object().children();
  return kids.empty() ? nullptr : kids.front().get();
}

bool ItemToBePlacedStitching::offered() const { return object().activeInHierarchy() && !stitched_ && !item(); }

ItemToBePlacedStitching* ItemToBePlacedStitching::offeredNear(const engine::World& w, engine::Vec2 screen) {
  ItemToBePlacedStitching* best = nullptr;
  float bestDistance = 0;
  for (ItemToBePlacedStitching* p : w.findObjectsOfType<ItemToBePlacedStitching>()) {
    if (!p->offered()) continue;
    const float d = (p->screenCentre() - screen).length();
    // The first offered point is taken whatever its distance, so the initial 0 is never compared;
    // on a tie the earlier one stays.
    if (!best || d < bestDistance) best = p, bestDistance = d;
  }
  return best;
}

ItemToBePlacedStitching* ItemToBePlacedStitching::offeredAt(const engine::World& w, engine::Vec2 screen) {
  for (ItemToBePlacedStitching* p : w.findObjectsOfType<ItemToBePlacedStitching>())
    if (p->offered() && engine::ui::screenRect(p->object()).contains(screen)) return p;
  return nullptr;
}

const ItemToBePlacedStitching* ItemToBePlacedStitching::before() const {
  const engine::SceneObject* parent = object().parent();
  if (!parent) return nullptr;
  for (const auto& sibling : parent->children())
    for (auto* p : sibling->getComponents<ItemToBePlacedStitching>())
      if (p->nextStitch.get() == &object()) return p;
  return nullptr;
}

engine::Vec2 ItemToBePlacedStitching::screenCentre() const { return centreOnScreen(object()); }

// Read from the parent when there is one, so a scale on the point itself changes neither the
// stroke's side nor its reach.
float ItemToBePlacedStitching::screenScale() const {
  const engine::SceneObject* parent = object().parent();
  return engine::ui::screenMatrix(parent ? *parent : object()).scale().x;
}

StitchStroke::Line ItemToBePlacedStitching::line() const {
  StitchStroke::Line l;
  l.point = screenCentre();
  const ItemToBePlacedStitching* prev = before();
  // At either end of the chain the point's own centre stands in for the missing neighbour. With
  // neighbours at (100, 200) and (300, 200), along is (200, 0).
  const engine::Vec2 from = prev ? prev->screenCentre() : l.point;
  const engine::Vec2 to = nextStitch ? centreOnScreen(*nextStitch) : l.point;
  l.along = to - from;
  // A lone point gives a zero vector, which has no direction, so the parent's x axis replaces it.
  // The negated test also catches NaN.
  if (!(l.along.length() > 1e-3f)) {
    const engine::SceneObject* parent = object().parent();
    l.along = engine::ui::screenMatrix(parent ? *parent : object()).applyVector({1, 0});
  }
  const float k = screenScale();
  const engine::Vec2 size = object().size();
  l.side = kStrokeSide * k;
  // For a 40 by 30 point at scale 2 and tolerance 1, reach is (20 + 10) * 2 = 60 pixels and
  // missReach is 180.
  l.reach = (std::max(size.x, size.y) / 2 + kReachMargin) * k * controlscheme::toleranceFactor();
  l.missReach = l.reach * kMissReachFactor;
  return l;
}

void ItemToBePlacedStitching::takeStitch(engine::SceneObject& needle) {
  if (!offered()) return;
  stitched_ = true;
  // The arrow is shared, so it must be hidden before the next point is activated; hidden
  // afterwards, it would vanish from that point.
  hideCue();
  needle.setParent(&object(), true);
  if (auto* wound = object().getComponent<StitchingWound>()) wound->Stitch();
  if (nextStitch) nextStitch->setActive(true);
}

void ItemToBePlacedStitching::onEnable() {
  if (offered()) showCue();
}

void ItemToBePlacedStitching::onDisable() {
  // After a stitch the shared arrow may already belong to the next point, so a stitched point
  // leaves it alone.
  if (!isDestroying() && !stitched_) hideCue();
}

void ItemToBePlacedStitching::onDrop(const engine::PointerEventData&) {
  // Under the gesture schemes the needle's stroke makes the stitch, not where it is let go.
  if (!tapToPlace()) return;
  engine::SceneObject* needle = DragHandlerStitching::beingDragged.get();
  if (!needle) return;  // something other than the needle was dropped here
  takeStitch(*needle);
}

void ItemToBePlacedStitching::onPointerDown(const engine::PointerEventData& e) { tapped(e); }

void ItemToBePlacedStitching::tapped(const engine::PointerEventData& e) {
  if (!tapToPlace() || !offered() || !Gestures::dabs(*world(), e.pointerId)) return;
  auto* needle = world()->findObjectOfType<DragHandlerStitching>();
  if (!needle || DragHandlerStitching::beingDragged) return;
  takeStitch(needle->object());
  // Must follow takeStitch: only then is the position relative to this point.
  needle->object().setLocalPosition({0, 0, 0});  // centred on the tapped point
}

engine::SceneObject* ItemToBePlacedStitching::cue(bool make) {
  engine::SceneObject* parent = object().parent();
  if (!parent) return nullptr;
  if (engine::SceneObject* c = parent->findChild(kCueName)) return c;
  if (!make) return nullptr;
  engine::SceneObject* c = GameWorld::resources().instantiate(*world(), kCueTemplate, parent);
  // Lookup goes by this name; sibling points find the arrow through it instead of making another.
  if (c) c->setName(kCueName);
  return c;
}

void ItemToBePlacedStitching::showCue() {
  if (tapToPlace()) return;
  engine::SceneObject* c = cue(true);
  if (!c) return;  // the loader has said why
  engine::Transform& t = c->transform();
  const engine::Transform& mine = object().transform();
  t.anchorMin = mine.anchorMin;
  t.anchorMax = mine.anchorMax;
  t.mirrorX = mine.mirrorX;
  const engine::Vec3 at = object().localPosition();
  const engine::Vec2 centre = object().localRect().center();
  // The local position need not be the middle of the rect, so its centre is added. The anchors
  // copied above make both positions count from the same place.
  c->setLocalPosition({at.x + centre.x, at.y + centre.y, at.z});
  cueFrom_ = -1;
  orientCue(*c);
  c->setAsLastSibling();
  c->setActive(true);
}

std::optional<engine::Vec2> ItemToBePlacedStitching::needleGrip() {
  if (!needle_) needle_.reset(world()->findObjectOfType<DragHandlerStitching>());
  const DragHandlerStitching* needle = needle_.get();
  if (!needle || !needle->object().activeInHierarchy()) return std::nullopt;
  const engine::SceneObject& o = needle->object();
  if (DragHandlerStitching::beingDragged.get() == &o) return engine::ui::screenMatrix(o).apply({0, 0});
  return centreOnScreen(o);
}

void ItemToBePlacedStitching::orientCue(engine::SceneObject& c) {
  const StitchStroke::Line l = line();
  const std::optional<engine::Vec2> grip = needleGrip();
  if (grip) {
    // The side changes only once the needle is well over it: no flicker along the line.
    const StitchStroke measure(l, l.point);
    const engine::Vec2 unit = measure.line().along;
    const engine::Vec2 d = *grip - l.point;
    // Signed distance of the needle from the wound line. With unit (1, 0), a side of 40 and d =
    // (5, 50), across is 50, so cueFrom_ becomes 1 and the arrow turns to 180 degrees; at d = (5,
    // 30) the earlier side stays.
    const float across = d.y * unit.x - d.x * unit.y;
    if (std::fabs(across) >= l.side) cueFrom_ = across > 0 ? 1 : -1;
  }
  const float angle = std::atan2(l.along.y, l.along.x) / engine::kDegToRad;
  c.transform().eulerAngles = {0, 0, cueFrom_ > 0 ? angle + 180 : angle};
}

void ItemToBePlacedStitching::update() {
  if (!offered()) return;
  engine::SceneObject* c = cue(false);
  if (c && c->activeSelf()) orientCue(*c);
}

void ItemToBePlacedStitching::hideCue() {
  if (engine::SceneObject* c = cue(false)) c->setActive(false);
}

void ItemToBePlacedStitching::registerType() {
  engine::registerComponent<ItemToBePlacedStitching>("ItemToBePlacedStitching", [](auto& b) {
    b.field("nextStitch", &ItemToBePlacedStitching::nextStitch);
  });
}
