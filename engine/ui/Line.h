// engine/ui/Line.h — a straight line between two points. With useWorldSpace (the default) the
// points are world positions: screen pixels under an overlay canvas, world units under a camera
// or world canvas or outside any canvas (drawn through the main camera). Otherwise they are local
// to the line's object. The width is in reference pixels. Lines are never hit by pointers.
// Dependencies: Graphic.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class Line : public Graphic {
 public:
  Line() : Graphic(UiKind::Line) { raycastTarget = false; }

  Vec3 start;
  Vec3 end;
  float width = 4;
  bool useWorldSpace = true;

  void setPoints(Vec3 a, Vec3 b) {
    start = a;
    end = b;
  }
};

}  // namespace engine
