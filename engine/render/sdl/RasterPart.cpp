/*
 * Maps a cropped part to its place in the whole raster's drawing by working in shares of the
 * raster, so scaling and slant carry over. Quads and triangles count y upwards, so their functions
 * first turn the part's y over. Triangles get uv rescaled to the part, are clipped by cut()
 * against its four edges, and are split into triangles again. The raster's size is a divisor
 * throughout and must not be zero.
 */
#include "engine/render/sdl/RasterPart.h"

#include <cstddef>

namespace engine {

SDL_FRect partOfRect(const SDL_FRect& whole, Vec2 pixels, const SpriteCache::Part& part) {
  const float sx = whole.w / pixels.x, sy = whole.h / pixels.y;
  return {whole.x + static_cast<float>(part.x) * sx, whole.y + static_cast<float>(part.y) * sy,
          static_cast<float>(part.w) * sx, static_cast<float>(part.h) * sy};
}

void partOfQuad(const Vec2 quad[4], Vec2 pixels, const SpriteCache::Part& part, Vec2 out[4]) {
  const Vec2 across = quad[1] - quad[0], up = quad[3] - quad[0];
  // The part's edges as shares of the raster, measured from the bottom-left corner.
  const float u0 = static_cast<float>(part.x) / pixels.x, u1 = static_cast<float>(part.x + part.w) / pixels.x;
  // In a raster 100 high, a part at y 10 and 30 high gives v0 0.6 and v1 0.9.
  const float v0 = 1 - static_cast<float>(part.y + part.h) / pixels.y, v1 = 1 - static_cast<float>(part.y) / pixels.y;
  out[0] = quad[0] + across * u0 + up * v0;
  out[1] = quad[0] + across * u1 + up * v0;
  out[2] = quad[0] + across * u1 + up * v1;
  out[3] = quad[0] + across * u0 + up * v1;
}

namespace {

FillVertex between(const FillVertex& a, const FillVertex& b, float t) {
  return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
}

// Cuts a convex polygon to one side of an edge of the unit square: uv[axis] >= 0, or <= 1 when
// `upper`. A triangle cut by all four keeps at most seven corners.
size_t cut(const FillVertex* in, size_t n, int axis, bool upper, FillVertex* out) {
  auto inside = [&](const FillVertex& v) {
    const float c = axis == 0 ? v.uv.x : v.uv.y;
    return upper ? c <= 1 : c >= 0;
  };
  // Signed distance from the edge; its sign differs across a crossing, so the division below is
  // not by zero. Distances -0.25 and 0.75 give t 0.25.
  auto along = [&](const FillVertex& v) { return (axis == 0 ? v.uv.x : v.uv.y) - (upper ? 1.0f : 0.0f); };
  size_t m = 0;
  for (size_t i = 0; i < n; ++i) {
    const FillVertex& a = in[i];
    const FillVertex& b = in[(i + 1) % n];
    if (inside(a)) out[m++] = a;
    if (inside(a) != inside(b)) out[m++] = between(a, b, along(a) / (along(a) - along(b)));
  }
  return m;
}

}  // namespace

void trianglesOverPart(const std::vector<FillVertex>& in, Vec2 pixels, const SpriteCache::Part& part,
                       std::vector<FillVertex>& out) {
  // `out` must be a different vector from `in`, or the input would be lost here.
  out.clear();
  const float pw = static_cast<float>(part.w), ph = static_cast<float>(part.h);
  const float bottom = pixels.y - static_cast<float>(part.y + part.h);  // the part's lower edge, y up
  for (size_t t = 0; t + 2 < in.size(); t += 3) {
    FillVertex a[8], b[8];
    for (size_t i = 0; i < 3; ++i) {
      const FillVertex& v = in[t + i];
      // For a raster 100 wide and a part at x 20, 40 wide, uv.x 0.5 becomes (50 - 20) / 40 = 0.75.
      a[i] = {v.position, {(v.uv.x * pixels.x - static_cast<float>(part.x)) / pw, (v.uv.y * pixels.y - bottom) / ph}};
    }
    // The two buffers alternate because cut() cannot work in place; after four cuts the result is
    // back in `a`.
    size_t n = cut(a, 3, 0, false, b);
    n = cut(b, n, 0, true, a);
    n = cut(a, n, 1, false, b);
    n = cut(b, n, 1, true, a);
    // A fan from corner 0 covers the polygon because it is convex: five corners give three
    // triangles, fewer than three give none.
    for (size_t i = 1; i + 1 < n; ++i) {
      out.push_back(a[0]);
      out.push_back(a[i]);
      out.push_back(a[i + 1]);
    }
  }
}

}  // namespace engine
