// engine/render/sdl/StretchCopy.h — a whole texture copied stretched (nearest pixel) or tinted
// over a 32-bit surface, to the bit what SDL's software renderer writes for it: an opaque copy (a
// backdrop rasterised at its own aspect and drawn over a screen of another), a blended one (a
// panel stretched over its box) and a tinted blended one, stretched or not (a text in its colour,
// a dimmed tray slot, a fading portrait). SDL samples, tints, converts and blends each pixel
// alone; this copies whole rows where the width is unchanged and works four pixels at a time in
// 16-bit lanes (SSE2; elsewhere one by one, in the same arithmetic). A full-screen backdrop at
// 2400×1080 took SDL 2-3 ms, an 840×630 panel 3 ms.
//
//   if (!stretchCopyTexture(target, texture, dst)) SDL_RenderCopyF(...);   // left to SDL
//
// Sampling as SDL's: with step = (source side << 16) / drawn side, drawn pixel i shows source
// pixel (step / 2 + i · step) >> 16. Arithmetic as SDL's for these copies: the texture's colour
// and alpha modulation m first (c·m/255), then for a blend s·a/255 + d·(255 - a)/255 for each
// colour and a + da·(255 - a)/255 for alpha (each truncated). An RGB888 target gets 0 in its
// unused byte, as from SDL. Only a texture made by makeTexture (BlendCopy.h, either byte order:
// an ABGR8888 source has its R and B swapped first, as SDL does), scaled to the nearest pixel,
// with blend mode blend, or none untinted, into an RGB888 or ARGB8888 target, with `dst` wholly
// inside the target's clip rectangle (where SDL cuts a stretched copy, its sampling shifts), and
// not an untinted copy at its own size (SDL's plain blit, BlendCopy.h): false otherwise, nothing
// written.
// Dependencies: SDL2 (surfaces, textures), BlendCopy (SourcePixels).
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_surface.h>

#include "engine/render/sdl/BlendCopy.h"

namespace engine {

bool stretchCopy(SDL_Surface* target, const SourcePixels& source, const SDL_Rect& dst, bool blend,
                 SDL_Color tint = {255, 255, 255, 255});
bool stretchCopyTexture(SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& dst);

}  // namespace engine
