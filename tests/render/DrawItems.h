// tests/render/DrawItems.h — draw items for the renderer tests: an upright image (or, without a
// sprite, a plain colour) over x..x+w, y..y+h in screen pixels, y up.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/DrawList.h"

namespace engine::test_items {

inline DrawItem image(float x, float y, float w, float h, std::string sprite = "", Color color = {}) {
  DrawItem item;
  item.kind = DrawKind::Image;
  item.corners[0] = {x, y};
  item.corners[1] = {x + w, y};
  item.corners[2] = {x + w, y + h};
  item.corners[3] = {x, y + h};
  item.sprite = std::move(sprite);
  item.color = color;
  return item;
}

}  // namespace engine::test_items
