// engine/render/CoveredItems.h — which items of a draw list a frame can show at all. An item drawn
// before one that covers the whole screen in an opaque plain colour (a loading screen's backing,
// say) is hidden behind it: a renderer need not draw it, and can make its sprite ahead of time
// instead, so it is ready when the cover goes.
//
//   size_t first = firstShownItem(list);   // items [0, first) are hidden
//
// A cover is an image item with no sprite, full alpha, no fill and no clip, upright (its corners
// on the screen's axes) and reaching every edge of list.screenSize.
// Dependencies: engine/ui (DrawList).
#pragma once

#include <cstddef>

#include "engine/ui/DrawList.h"

namespace engine {

bool coversScreen(const DrawItem& item, Vec2 screen);
size_t firstShownItem(const DrawList& list);

}  // namespace engine
