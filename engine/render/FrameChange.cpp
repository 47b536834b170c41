/*
 * Compares draw items field by field, first what the kinds have in common and then what each kind
 * adds, to tell whether a frame would look different. Lists are compared item by item in order, so
 * the same items in another order count as a change.
 */
#include "engine/render/FrameChange.h"

#include <algorithm>

namespace engine {

namespace {
// Comparison is exact, with no tolerance: the smallest move counts as a change, and a NaN never
// equals itself, so it counts as one too.
bool same(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
bool same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool same(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Kind, colour, clip and, for images and texts, the rect with its turn.
bool samePlace(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind || !same(a.color, b.color) || a.clipped != b.clipped) return false;
  // The clip rectangle matters only while clipping is on; a leftover difference in an unclipped
  // item is ignored.
  if (a.clipped && !same(a.clip, b.clip)) return false;
  // Lines are placed by their end points, which sameDrawing() compares, so corners and rotation
  // are skipped.
  if (a.kind == DrawKind::Line) return true;
  for (int i = 0; i < 4; ++i)
    if (!same(a.corners[i], b.corners[i])) return false;
  return a.rotationDeg == b.rotationDeg;
}

// Everything about two texts but the shown text itself.
bool sameTextLook(const DrawItem& a, const DrawItem& b) {
  return a.typingTowards == b.typingTowards && a.font == b.font && a.fontSizePx == b.fontSizePx &&
         a.fontStyle == b.fontStyle && a.alignment == b.alignment && a.wrap == b.wrap &&
         a.lineSpacing == b.lineSpacing && same(a.squash, b.squash);
}

// The size test is needed because compare() would accept no text longer than its target, but it
// settles that case first.
bool prefixOfTyped(const DrawItem& item) {
  return item.text.size() <= item.typingTowards.size() &&
         item.typingTowards.compare(0, item.text.size(), item.text) == 0;
}
}  // namespace

bool sameDrawing(const DrawItem& a, const DrawItem& b) {
  if (!samePlace(a, b)) return false;
  if (a.kind == DrawKind::Line) return same(a.from, b.from) && same(a.to, b.to) && a.widthPx == b.widthPx;
  if (a.kind == DrawKind::Image)
    return a.sprite == b.sprite && a.fillMethod == b.fillMethod && a.fillAmount == b.fillAmount &&
           a.fillOrigin == b.fillOrigin && a.fillClockwise == b.fillClockwise && a.preserveAspect == b.preserveAspect;
  return a.text == b.text && sameTextLook(a, b);
}

// With "Hello" as the target, going from "He" to "Hell" or back qualifies, while "Ha" to "Hell"
// does not, as "Ha" is no beginning of it.
bool typedOnly(const DrawItem& a, const DrawItem& b) {
  return a.kind == DrawKind::Text && !a.typingTowards.empty() && a.text != b.text && samePlace(a, b) &&
         sameTextLook(a, b) && prefixOfTyped(a) && prefixOfTyped(b);
}

bool sameDrawing(const DrawList& a, const DrawList& b) {
  return same(a.screenSize, b.screenSize) && a.items.size() == b.items.size() &&
         std::equal(a.items.begin(), a.items.end(), b.items.begin(),
                    [](const DrawItem& x, const DrawItem& y) { return sameDrawing(x, y); });
}

}  // namespace engine
