// engine/render/sdl/BlendCopy.h — an unscaled copy of straight-alpha 32-bit pixels blended over
// a 32-bit surface, to the bit what SDL's software blit writes for it, several times faster: SDL
// blends one pixel at a time, this four at a time in 16-bit lanes (SSE2; elsewhere one by one, in
// the same arithmetic). Sprites drawn at their own size (a panel, a portrait, a patient's layer at
// 2400×1080) took SDL 1-3 ms each.
//
//   SDL_Texture* t = makeTexture(renderer, surface);          // readable on the software renderer
//   if (!blendCopyTexture(target, t, srcRect, x, y)) ...       // let SDL copy it
//
// As SDL_BlitSurface: `srcRect` is cut to the source, placed at (x, y) and cut to the target's
// clip rectangle; a fully transparent pixel leaves the target as it was and a fully opaque one is
// copied. In between, SDL's arithmetic depends on the source's byte order:
//  - ARGB8888 (the frame's own): each colour s·a/256 + d·(255 - a)/256 (both truncated), alpha
//    255·a/256 + d·(255 - a)/256. SDL blends so where it has MMX (every x86-64); elsewhere its
//    arithmetic differs and blendCopy returns false;
//  - ABGR8888 (SDL_image's rasters): each colour d + (s - d)·a/256 (floored), alpha
//    a + d·(255 - a)/256.
// Target layouts other than RGB888 and ARGB8888 are declined too.
// makeTexture gives the software renderer textures whose pixels can be read (SDL's streaming
// access: there a texture is its surface, locked with no copy); other renderers get
// SDL_CreateTextureFromSurface's, which blendCopyTexture declines.
// Dependencies: SDL2 (surfaces, textures).
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>
#include <SDL_surface.h>

namespace engine {

struct SourcePixels {
  const void* pixels = nullptr;  // ARGB8888, straight alpha
  int pitch = 0;                 // bytes a row
  int w = 0, h = 0;
  bool swappedRB = false;  // ABGR8888 instead (SDL_image's rasters)
};

bool blendCopy(SDL_Surface* target, const SourcePixels& source, const SDL_Rect& srcRect, int x, int y);

// A texture's size and byte order in `source` (its pixels come from locking it); false unless
// its pixels can be read: ARGB8888 or ABGR8888, made by makeTexture on the software renderer.
bool readableSource(SDL_Texture* texture, SourcePixels& source);

// A part of a texture blended as above, as SDL_RenderCopy draws it at its own size; false
// (nothing written) unless the part lies within the texture, its blend mode is
// SDL_BLENDMODE_BLEND with no colour or alpha modulation and its pixels can be read (ARGB8888 or
// ABGR8888, made by makeTexture on the software renderer).
bool blendCopyTexture(SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& srcRect, int x, int y);

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

}  // namespace engine
