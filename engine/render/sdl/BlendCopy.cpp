#include "engine/render/sdl/BlendCopy.h"

#include <SDL_cpuinfo.h>

#include <algorithm>
#include <cstdint>

#include "engine/render/sdl/PixelLanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

using pixels::swapRB;
#if defined(__SSE2__)
using pixels::swapRB4;
#endif

constexpr uint32_t kAlpha = 0xff000000u;

uint32_t blendPixel(uint32_t s, uint32_t d) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t inva = 255 - a;
  auto channel = [&](int shift, uint32_t sa) {
    return ((((s >> shift & 0xff) * sa) >> 8) + (((d >> shift & 0xff) * inva) >> 8)) << shift;
  };
  return channel(0, a) | channel(8, a) | channel(16, a) | channel(24, 255);
}

// SDL's blend of a source in the other byte order: each colour d + (s - d)·a/256 (floored, as its
// unsigned arithmetic wraps), alpha a + da·(255 - a)/256.
uint32_t blendSwappedPixel(uint32_t abgr, uint32_t d) {
  const uint32_t s = swapRB(abgr), a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  auto channel = [&](int shift) {
    const uint32_t sc = s >> shift & 0xff, dc = d >> shift & 0xff;
    return ((dc + (((sc - dc) * a) >> 8)) & 0xff) << shift;
  };
  return channel(0) | channel(8) | channel(16) | (a + (((d >> 24) * (255 - a)) >> 8)) << 24;
}

template <bool Swapped>
void blendRowPlain(const uint32_t* src, uint32_t* dst, int n) {
  for (int x = 0; x < n; ++x) dst[x] = Swapped ? blendSwappedPixel(src[x], dst[x]) : blendPixel(src[x], dst[x]);
}

#if defined(__SSE2__)
// Two pixels in eight 16-bit lanes (B G R A B G R A): each lane s·m/256 + d·(255 - a)/256, where m
// is the pixel's alpha for colour lanes and 255 for its alpha lane. No product passes 255².
__m128i blendLanes(__m128i s, __m128i d) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i sm = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLane);
  const __m128i dm = _mm_xor_si128(a, _mm_set1_epi16(255));
  return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, sm), 8), _mm_srli_epi16(_mm_mullo_epi16(d, dm), 8));
}

// The other byte order's blend (blendSwappedPixel) in the same lanes: the low 16 bits of
// (s - d)·a hold its floored 1/256 part in their high byte.
__m128i blendSwappedLanes(__m128i s, __m128i d) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  const __m128i colour = _mm_add_epi16(d, _mm_srli_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), a), 8));
  const __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, _mm_set1_epi16(255))), 8));
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  return _mm_or_si128(_mm_andnot_si128(alphaLane, _mm_and_si128(colour, _mm_set1_epi16(255))),
                      _mm_and_si128(alphaLane, alpha));
}

template <bool Swapped>
int blendRowSse2(const uint32_t* src, uint32_t* dst, int n) {
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(kAlpha));
  const auto lanes = Swapped ? blendSwappedLanes : blendLanes;
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    const __m128i sa = _mm_and_si128(s, alpha);
    const __m128i clear = _mm_cmpeq_epi32(sa, zero), solid = _mm_cmpeq_epi32(sa, alpha);
    const int clearMask = _mm_movemask_epi8(clear), solidMask = _mm_movemask_epi8(solid);
    if (clearMask == 0xffff) continue;  // the transparent margins of most sprites
    auto* at = reinterpret_cast<__m128i*>(dst + x);
    if (Swapped) s = swapRB4(s);
    if (solidMask == 0xffff) {
      _mm_storeu_si128(at, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(at);
    const __m128i mixed = _mm_packus_epi16(lanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                                           lanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(solid, s), _mm_and_si128(clear, d)),
                                     _mm_andnot_si128(_mm_or_si128(solid, clear), mixed));
    _mm_storeu_si128(at, out);
  }
  return x;
}
#endif

// SDL blends a source in the frame's own byte order this way only where it has MMX; elsewhere
// its arithmetic differs and it keeps the copy.
bool sdlBlendsLikeThis() {
  static const bool mmx = SDL_HasMMX() == SDL_TRUE;
  return mmx;
}

template <bool Swapped>
void blendRow(const uint32_t* s, uint32_t* d, int w) {
  int done = 0;
#if defined(__SSE2__)
  done = blendRowSse2<Swapped>(s, d, w);
#endif
  blendRowPlain<Swapped>(s + done, d + done, w - done);
}

}  // namespace

bool blendCopy(SDL_Surface* target, const SourcePixels& source, const SDL_Rect& srcRect, int x, int y) {
  if (!target || !target->format || !source.pixels || (!source.swappedRB && !sdlBlendsLikeThis())) return false;
  const Uint32 format = target->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  // As SDL_BlitSurface: the source rectangle cut to the source, then the target's clip.
  int sx = srcRect.x, sy = srcRect.y, w = srcRect.w, h = srcRect.h;
  if (sx < 0) w += sx, x -= sx, sx = 0;
  if (sy < 0) h += sy, y -= sy, sy = 0;
  w = std::min(w, source.w - sx);
  h = std::min(h, source.h - sy);
  const SDL_Rect& clip = target->clip_rect;
  if (const int dx = clip.x - x; dx > 0) w -= dx, x += dx, sx += dx;
  if (const int dx = x + w - clip.x - clip.w; dx > 0) w -= dx;
  if (const int dy = clip.y - y; dy > 0) h -= dy, y += dy, sy += dy;
  if (const int dy = y + h - clip.y - clip.h; dy > 0) h -= dy;
  if (w <= 0 || h <= 0) return true;  // nothing of it shows
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  const auto* from = static_cast<const uint8_t*>(source.pixels) + static_cast<ptrdiff_t>(sy) * source.pitch + sx * 4;
  auto* to = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(y) * target->pitch + x * 4;
  for (int row = 0; row < h; ++row, from += source.pitch, to += target->pitch) {
    const auto* s = reinterpret_cast<const uint32_t*>(from);
    auto* d = reinterpret_cast<uint32_t*>(to);
    if (source.swappedRB)
      blendRow<true>(s, d, w);
    else
      blendRow<false>(s, d, w);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

bool readableSource(SDL_Texture* texture, SourcePixels& source) {
  Uint32 format = 0;
  int access = 0;
  if (!texture || SDL_QueryTexture(texture, &format, &access, &source.w, &source.h) != 0 ||
      (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) ||
      access != SDL_TEXTUREACCESS_STREAMING)
    return false;
  source.swappedRB = format == SDL_PIXELFORMAT_ABGR8888;
  return true;
}

bool blendCopyTexture(SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& srcRect, int x, int y) {
  SourcePixels source;
  if (!readableSource(texture, source)) return false;
  // SDL's renderer cuts a part reaching past the texture and stretches what is left over the
  // place: not a plain copy.
  if (srcRect.x < 0 || srcRect.y < 0 || srcRect.x + srcRect.w > source.w || srcRect.y + srcRect.h > source.h)
    return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  if (SDL_GetTextureBlendMode(texture, &mode) != 0 || mode != SDL_BLENDMODE_BLEND ||
      SDL_GetTextureColorMod(texture, &r, &g, &b) != 0 || (r & g & b) != 255 ||
      SDL_GetTextureAlphaMod(texture, &a) != 0 || a != 255)
    return false;
  void* pixels = nullptr;
  if (SDL_LockTexture(texture, nullptr, &pixels, &source.pitch) != 0) return false;
  source.pixels = pixels;
  const bool done = blendCopy(target, source, srcRect, x, y);
  SDL_UnlockTexture(texture);
  return done;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  const Uint32 format = surface && surface->format ? surface->format->format : Uint32{SDL_PIXELFORMAT_UNKNOWN};
  if (!software || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
    return SDL_CreateTextureFromSurface(renderer, surface);
  // A software texture is a surface either way, in the layout SDL_CreateTextureFromSurface would
  // give it; streaming access only lets its pixels be read.
  SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
  if (!t) return SDL_CreateTextureFromSurface(renderer, surface);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  const int updated = SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (updated != 0) {
    SDL_DestroyTexture(t);
    return SDL_CreateTextureFromSurface(renderer, surface);
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace engine
