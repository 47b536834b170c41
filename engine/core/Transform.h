// engine/core/Transform.h — the placement of a SceneObject: local position with depth, Euler
// rotation and scale, plus a layout rectangle (anchors, pivot, anchored position, size) for objects
// laid out in a parent rectangle. The layout ignores rotation; drawing and hits turn the rect about
// the view axis (z) and squash it by the turns about x and y (Affine2D::trs with Euler angles).
//
// Layout of a rect object inside its parent's rect (parent size P, parent rect origin O):
//   size           = sizeDelta + (anchorMax - anchorMin) * P
//   local position = O + lerp(anchorMin, anchorMax, pivot) * P + anchoredPosition   (x, y)
// and the object's own rect spans [-pivot * size, (1 - pivot) * size] around its position.
// With mirrorX the placement in the parent is read mirrored left to right (anchors and pivot x
// taken from the other side, anchored x negated), so code that moves anchoredPosition.x keeps
// its numbers and the move runs the other way. The object's children are not mirrored.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Transform {
  Vec3 position;     // for rect objects only z is used: x, y come from the layout
  Vec3 eulerAngles;  // degrees
  Vec3 scale{1, 1, 1};

  bool isRect = false;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  bool mirrorX = false;
};

// Where an object sits in its parent, in the parent's layout terms (anchored position and depth),
// so that putting it back means the same spot after the parent was laid out anew for another
// screen size; a world position taken before a resize would not.
struct Placement {
  Vec2 anchoredPosition;
  Vec3 position;
};

}  // namespace engine
