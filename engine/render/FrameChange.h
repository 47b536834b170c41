// engine/render/FrameChange.h — whether two draw lists put the same pixels on screen, so a frame
// loop can leave an unchanged screen as it is instead of drawing and presenting it again. Every
// field that reaches the renderer counts; `source` (which object made an item) does not.
// Dependencies: engine/ui (DrawList).
#pragma once

#include "engine/ui/DrawList.h"

namespace engine {

bool sameDrawing(const DrawItem& a, const DrawItem& b);
bool sameDrawing(const DrawList& a, const DrawList& b);
// Whether two texts differ only in how much of the same `typingTowards` they show (typed on, or
// back): everything else about them draws the same.
bool typedOnly(const DrawItem& a, const DrawItem& b);

}  // namespace engine
