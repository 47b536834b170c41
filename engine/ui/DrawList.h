// engine/ui/DrawList.h — everything the UI wants on screen this frame, as one flat list of draw
// items for the renderer. The renderer draws exactly this list, front to back in list order
// (the first item is at the back), and needs nothing else from the UI.
//
// Coordinates are SCREEN PIXELS with the origin at the bottom-left corner and y growing upwards
// (flip y for SDL). Every geometric value already includes the canvas scaling, the camera of a
// world canvas, and each object's position, rotation and scale.
//
// Order: canvases by sort order (world and camera canvases first, overlay canvases on top; equal
// sort orders keep hierarchy order), and inside a canvas parents before children, children in
// sibling order, an object's components in the order they were added. Inactive objects, disabled
// components and disabled canvases (with everything under them) produce nothing; items with zero
// alpha are left out. Lines that sit under no canvas are drawn through the main camera before
// every canvas.
//
// Image items:
//   corners    the image's rect: [0] bottom-left, [1] bottom-right, [2] top-right, [3] top-left of
//              the unrotated rect, after rotation and scale (so they may form a rotated quad)
//   sprite     resource path of the sprite to draw (the override sprite when one is set); empty:
//              a plain rectangle in `color`
//   color      colour to modulate the sprite with: the image colour × the button tint, its alpha
//              also × the alpha of the enclosing canvas groups
//   fill*      which part to draw (see FillMethod in UiTypes.h); fillAmount is clamped to 0..1
//   preserveAspect  fit the sprite inside the rect at its own aspect ratio, centred (fitToAspect)
// Text items:
//   corners, rotationDeg   the text's layout rect on screen and its rotation (counter-clockwise)
//   text       UTF-8, "\n" is a line break; typingTowards: the whole text it is being typed
//              towards (laid out whole, only `text`'s part shown), or empty
//   fontSizePx font size in screen pixels; font ("" = the default font) and fontStyle
//   alignment  where the text block sits in the rect; wrap: break lines at the rect's width
//              (otherwise lines run past it); lineSpacing multiplies the font's line height
//   squash     how much of the text's width and height shows (cosines of the turns about y and x
//              of it and its parents): lay the text out at the rect's size divided by it, then
//              squash the glyphs, so turning text never wraps it anew; 0: edge-on, nothing shows
// Line items:
//   from, to   end points in screen pixels; widthPx its thickness in pixels; color as above
// Every item:
//   clipped, clip  when set, only the part inside `clip` (screen pixels) may be drawn (scroll view
//              masks); several masks are already intersected into one rect
//   source     the scene object that made the item, for tests and debugging; valid this frame only
//
// Ahead items (DrawList::ahead) are not drawn: they are what a screen still to come will draw
// (UiSystem::setAhead), so the renderer makes their sprites and texts ready behind the frame's own.
//
// Helpers for the renderer, so every backend fills and fits images the same way:
//   fitToAspect(item, spriteW, spriteH, quad)   corners reduced to the sprite's aspect, centred
//   fillTriangles(item, quad)                   the visible part of `quad` as a triangle list with
//                                               texture coordinates (u right, v up, 0..1)
// Dependencies: engine/core (World), UiTypes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class SceneObject;
class World;

enum class DrawKind : uint8_t { Image, Text, Line };

struct DrawItem {
  DrawKind kind = DrawKind::Image;
  const SceneObject* source = nullptr;

  Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left (images and texts)
  float rotationDeg = 0;
  Color color;
  bool clipped = false;
  Rect clip;

  // Image
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // Text
  std::string text;
  std::string typingTowards;  // a whole text `text` is the typed start of (Text::typingTowards)
  std::string font;
  float fontSizePx = 0;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  Vec2 squash{1, 1};

  // Line
  Vec2 from, to;
  float widthPx = 1;

  // Size of the unrotated rect in pixels and its centre.
  float width() const { return (corners[1] - corners[0]).length(); }
  float height() const { return (corners[3] - corners[0]).length(); }
  Vec2 center() const { return (corners[0] + corners[2]) * 0.5f; }
  // Axis-aligned bounds of the corners (images, texts) or of the two end points (lines).
  Rect bounds() const;
};

struct DrawList {
  Vec2 screenSize;  // pixels
  std::vector<DrawItem> items;
  std::vector<DrawItem> ahead;  // not drawn: made ready for a screen still to come
};

struct FillVertex {
  Vec2 position;  // screen pixels
  Vec2 uv;        // 0..1 across the sprite, (0, 0) its bottom-left
};

namespace ui {

// Lays out every canvas for the current screen size and lists what to draw (see the banner).
void buildDrawList(World& world, DrawList& out);  // reuses out's storage
DrawList buildDrawList(World& world);
// The images and texts a detached tree whose root holds an overlay canvas (a template's
// prototype) would draw once instantiated on a screen of `screen` pixels, in draw order; lines
// are left out. Each item's source is the object of `root`'s tree that makes it. The tree itself
// is left as it is (a copy is laid out). Nothing when the root has no overlay canvas.
std::vector<DrawItem> previewDrawList(const SceneObject& root, Vec2 screen);

// The corners of a preserve-aspect image: the largest quad of the sprite's aspect ratio that fits
// inside the item's corners, centred in them. Leaves the corners as they are for a degenerate size.
void fitToAspect(const DrawItem& item, float spriteW, float spriteH, Vec2 quad[4]);
// The visible part of an image drawn over `quad` (its corners, or fitToAspect's), as triangles
// (every three vertices one triangle), following fillMethod, fillAmount, fillOrigin, fillClockwise.
std::vector<FillVertex> fillTriangles(const DrawItem& item, const Vec2 quad[4]);
void fillTriangles(const DrawItem& item, const Vec2 quad[4], std::vector<FillVertex>& out);  // into out's storage

}  // namespace ui
}  // namespace engine
