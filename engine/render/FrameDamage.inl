// The damage union of FrameDrawer.h, a template so tests can give their own item bounds.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/render/FrameChange.h"

namespace engine {

template <typename Bounds, typename Typed>
std::optional<Rect> damagedArea(const DrawList& before, const DrawList& after, Bounds&& bounds, Typed&& typed) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  auto add = [&](const Rect& r) {
    if (!(r.w > 0) || !(r.h > 0) || !std::isfinite(r.x + r.y + r.w + r.h)) return;
    x0 = std::min(x0, r.x), y0 = std::min(y0, r.y);
    x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
  };
  const size_t n = std::max(before.items.size(), after.items.size());
  for (size_t i = 0; i < n; ++i) {
    const DrawItem* a = i < before.items.size() ? &before.items[i] : nullptr;
    const DrawItem* b = i < after.items.size() ? &after.items[i] : nullptr;
    if (a && b && sameDrawing(*a, *b)) continue;
    // A text typed on by a letter damages that letter, not its whole block.
    if (a && b && typedOnly(*a, *b))
      if (std::optional<Rect> letters = typed(*a, *b)) {
        add(*letters);
        continue;
      }
    if (a) add(bounds(*a));
    if (b) add(bounds(*b));
  }
  // Whole pixels, a pixel wider for blended edges, within the screen.
  const Vec2 screen = after.screenSize;
  x0 = std::max(std::floor(x0) - 1, 0.0f), y0 = std::max(std::floor(y0) - 1, 0.0f);
  x1 = std::min(std::ceil(x1) + 1, screen.x), y1 = std::min(std::ceil(y1) + 1, screen.y);
  if (!(x1 > x0) || !(y1 > y0)) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

template <typename Bounds>
std::optional<Rect> damagedArea(const DrawList& before, const DrawList& after, Bounds&& bounds) {
  return damagedArea(before, after, bounds, [](const DrawItem&, const DrawItem&) { return std::optional<Rect>{}; });
}

}  // namespace engine
