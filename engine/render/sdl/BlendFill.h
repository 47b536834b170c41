// engine/render/sdl/BlendFill.h — a translucent plain colour blended over a rectangle of a 32-bit
// surface, to the bit what SDL's software renderer writes for a blended fill, at a fraction of its
// time: SDL decodes and encodes every pixel through its format macros, while this blends four
// pixels at a time in 16-bit lanes (SSE2; elsewhere each channel's share comes from a table).
// A full-screen dimming layer at 2400×1080 took SDL 6-7.6 ms.
//
//   if (!blendFill(surface, rect, colour)) ... let SDL fill it   // another pixel format
//
// `rect` is cut to the surface's clip rectangle. Only the RGB888 and ARGB8888 layouts are done
// here (what the window and the off-screen frame use); anything else returns false untouched.
// Dependencies: SDL2 (surfaces).
#pragma once

#include <SDL_pixels.h>
#include <SDL_rect.h>
#include <SDL_surface.h>

namespace engine {

bool blendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color colour);

}  // namespace engine
