// engine/render/sdl/StretchCopy.h — a whole texture copied scaled (nearest pixel) over a 32-bit
// surface, to the bit what SDL's software renderer writes for it, for the two copies a frame is
// made of: opaque (no blending: a backdrop rasterised at its own aspect and drawn over a screen of
// another) and blended (a panel stretched over its box). SDL samples, converts and blends each
// pixel alone; this copies whole rows where the width is unchanged and blends four pixels at a
// time in 16-bit lanes (SSE2; elsewhere one by one, in the same arithmetic). A full-screen
// backdrop at 2400×1080 took SDL 2-3 ms, an 840×630 panel 3 ms.
//
//   if (!stretchCopyTexture(target, texture, dst)) SDL_RenderCopyF(...);   // left to SDL
//
// Sampling as SDL's: with step = (source side << 16) / drawn side, drawn pixel i shows source
// pixel (step / 2 + i · step) >> 16. Blending as SDL's scaled blend: s·a/255 + d·(255 - a)/255 for
// each colour, a + da·(255 - a)/255 for alpha (each truncated). An RGB888 target gets 0 in its
// unused byte, as from SDL. Only a texture made by makeTexture (BlendCopy.h) with no colour or
// alpha modulation and blend mode none or blend, into an RGB888 or ARGB8888 target, with `dst`
// wholly inside the target's clip rectangle (where SDL would cut it, its sampling shifts): false
// otherwise, nothing written.
// Dependencies: SDL2 (surfaces, textures), BlendCopy (SourcePixels).
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_surface.h>

#include "engine/render/sdl/BlendCopy.h"

namespace engine {

bool stretchCopy(SDL_Surface* target, const SourcePixels& source, const SDL_Rect& dst, bool blend);
bool stretchCopyTexture(SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& dst);

}  // namespace engine
