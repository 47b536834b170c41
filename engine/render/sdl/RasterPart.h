// engine/render/sdl/RasterPart.h — drawing the cropped part of a raster (SpriteCache::Part)
// where the whole raster would go: the screen rectangle, the quad, or the fill triangles that
// show just that part, so its pixels land where they would in a draw of the whole.
// `pixels` is the whole raster's size; parts are in its pixels, y down. Screen quads are given
// bottom-left, bottom-right, top-right, top-left (y up), as the draw list has them.
// Dependencies: SDL2 (rects), SpriteCache, DrawList.
#pragma once

#include <SDL_rect.h>

#include <vector>

#include "engine/render/sdl/SpriteCache.h"
#include "engine/ui/DrawList.h"

namespace engine {

// The part's share of `whole` (a screen rectangle, y down, over which the raster is drawn).
SDL_FRect partOfRect(const SDL_FRect& whole, Vec2 pixels, const SpriteCache::Part& part);
// The part's share of a quad (any parallelogram) over which the raster is drawn.
void partOfQuad(const Vec2 quad[4], Vec2 pixels, const SpriteCache::Part& part, Vec2 out[4]);
// Triangles textured over the whole raster (uv 0..1 across it, (0, 0) bottom-left), as `out`:
// their uv across the part, and cut to it (outside it the raster is transparent anyway).
void trianglesOverPart(const std::vector<FillVertex>& in, Vec2 pixels, const SpriteCache::Part& part,
                       std::vector<FillVertex>& out);

}  // namespace engine
