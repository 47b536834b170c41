// engine/render/sdl/FrameEffect.h — one generated frame of a declared frame sequence: the effect
// of a .frames.json ("reveal", "fade" or "offset", see docs/art.md) applied to the rasterised
// drawing. Shared by the sprite cache and the art sheet tool, so both show the same frames.
// Dependencies: SDL2, nlohmann-json.
#pragma once

#include <nlohmann/json_fwd.hpp>

struct SDL_Surface;

namespace engine {

// A new RGBA surface of the drawing's size (the caller frees it), or null when SDL cannot make
// one. `t` runs from 0 (first frame) to 1 (last); `scale` is raster pixels per reference pixel
// (for the offset's dx, dy). An unknown effect gives a transparent frame.
SDL_Surface* makeEffectFrame(SDL_Surface* drawing, const nlohmann::json& declaration, float t, float scale);

}  // namespace engine
