/*
 * Draws a source picture over a rectangle of a 32-bit surface one target row at a time, choosing
 * the source row by 16.16 fixed-point steps. stretchCopyTexture checks that a texture's settings
 * are ones handled here, locks it and passes its pixels to stretchCopy, which checks the target,
 * works out the steps and hands each row to copyRow or stretchRow. The SSE2 lanes and the
 * one-pixel functions must give identical results, because a single row can use both. Each refusal
 * comes before the first write, so on false the caller can still draw the whole picture another
 * way.
 */
#include "engine/render/sdl/StretchCopy.h"

#include <cstdint>
#include <cstring>

#include "engine/render/sdl/PixelLanes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

constexpr unsigned div255(unsigned x) { return x / 255; }

// The tint first (each channel times its modulation), then the blend.
uint32_t modulated(uint32_t s, uint32_t mod) {
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) out |= div255((s >> shift & 0xff) * (mod >> shift & 0xff)) << shift;
  return out;
}

// Each product is truncated before the sum, and the order matters to the bit: source 200 at alpha
// 128 over 100 gives 100 + 49 = 149, where dividing the sum once would give 150. Alpha passes 255
// as its multiplier, so the source alpha is added whole.
uint32_t blendPixel(uint32_t s, uint32_t d, uint32_t kept) {
  const uint32_t a = s >> 24, inva = 255 - a;
  auto channel = [&](int shift, uint32_t m) {
    return (div255((s >> shift & 0xff) * m) + div255((d >> shift & 0xff) * inva)) << shift;
  };
  return (channel(0, a) | channel(8, a) | channel(16, a) | channel(24, 255)) & kept;
}

#if defined(__SSE2__)
// x / 255 truncated for every 16-bit x.
__m128i div255Lanes(__m128i x) {
  // Multiplies by 0x8081 and shifts right by 23 in all, 16 in the high-half multiply and 7 here.
  // 254 gives 127 after the multiply and then 0; 255 gives 128 and then 1; the largest product,
  // 65025, gives 32640 and then 255.
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Two pixels in eight 16-bit lanes (B G R A B G R A).
__m128i blendLanes(__m128i s, __m128i d) {
  // Copies each pixel's alpha, the fourth of its lanes, over all four of them.
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  // The source multiplier is alpha in the three colour lanes and 255 in the alpha lane, as in
  // blendPixel.
  const __m128i sm = _mm_or_si128(_mm_and_si128(a, _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1)),
                                  _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  // For a value from 0 to 255, xor with 255 equals 255 minus it.
  const __m128i dm = _mm_xor_si128(a, _mm_set1_epi16(255));
  // The products reach at most 65025, so they fit an unsigned 16-bit lane, and the two quotients
  // add up to at most 255.
  return _mm_add_epi16(div255Lanes(_mm_mullo_epi16(s, sm)), div255Lanes(_mm_mullo_epi16(d, dm)));
}

__m128i blend4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  // The low and high halves each widen two pixels and are packed back in the same order. No lane
  // is above 255, so the saturating pack changes nothing.
  return _mm_packus_epi16(blendLanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                          blendLanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
}

// `mod`: the modulation of each lane (B G R A, twice).
__m128i modulate4(__m128i s, __m128i mod) {
  const __m128i zero = _mm_setzero_si128();
  return _mm_packus_epi16(div255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod)),
                          div255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod)));
}
#endif

// One drawn row from source row `from`: pixel i from (first + i · step) >> 16, tinted by `mod`
// (one byte a channel, as the pixel's) unless it is all 255.
void stretchRow(const uint32_t* from, uint32_t* to, int n, uint32_t first, uint32_t step, bool blend, uint32_t mod,
                uint32_t kept, bool swapped) {
  const bool tinted = mod != 0xffffffffu;
  int i = 0;
  uint64_t pos = first;
#if defined(__SSE2__)
  const __m128i keep = _mm_set1_epi32(static_cast<int>(kept));
  // Widens the tint to 16-bit lanes once per row, in the same B G R A order as the widened pixels.
  const __m128i modLanes = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(mod)), _mm_setzero_si128());
  for (; i + 4 <= n; i += 4) {
    const uint32_t p0 = from[pos >> 16], p1 = from[(pos + step) >> 16], p2 = from[(pos + 2 * step) >> 16],
                   p3 = from[(pos + 3 * step) >> 16];
    pos += 4 * uint64_t{step};
    __m128i s = _mm_set_epi32(static_cast<int>(p3), static_cast<int>(p2), static_cast<int>(p1), static_cast<int>(p0));
    // The swap comes before the tint because mod is laid out in the target's channel order;
    // tinting first would put the red modulation on blue.
    if (swapped) s = pixels::swapRB4(s);
    if (tinted) s = modulate4(s, modLanes);
    auto* at = reinterpret_cast<__m128i*>(to + i);
    // The row starts wherever dst.x falls, so the target is read and written with unaligned
    // access.
    if (blend) s = blend4(s, _mm_loadu_si128(at));
    _mm_storeu_si128(at, _mm_and_si128(s, keep));
  }
#endif
  // Carries on from the i and pos the lanes stopped at, for the last zero to three pixels; without
  // SSE2 it does the whole row.
  for (; i < n; ++i, pos += step) {
    const uint32_t p = swapped ? pixels::swapRB(from[pos >> 16]) : from[pos >> 16];
    const uint32_t s = tinted ? modulated(p, mod) : p;
    to[i] = blend ? blendPixel(s, to[i], kept) : s & kept;
  }
}

// A row at its own width, unblended: a plain copy (with the unused byte cleared for RGB888).
void copyRow(const uint32_t* from, uint32_t* to, int n, uint32_t kept) {
  if (kept == 0xffffffffu) {
    std::memcpy(to, from, static_cast<size_t>(n) * 4);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i keep = _mm_set1_epi32(static_cast<int>(kept));
  for (; i + 4 <= n; i += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i),
                     _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), keep));
#endif
  for (; i < n; ++i) to[i] = from[i] & kept;
}

}  // namespace

bool stretchCopy(SDL_Surface* target, const SourcePixels& source, const SDL_Rect& dst, bool blend, SDL_Color tint) {
  // Sizes below 1 are refused here, which also keeps the divisions by dst.w and dst.h below from
  // dividing by zero.
  if (!target || !target->format || !source.pixels || source.w < 1 || source.h < 1 || dst.w < 1 || dst.h < 1)
    return false;
  const Uint32 format = target->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  const SDL_Rect& clip = target->clip_rect;
  if (dst.x < clip.x || dst.y < clip.y || dst.x + dst.w > clip.x + clip.w || dst.y + dst.h > clip.y + clip.h)
    return false;
  const uint32_t kept = format == SDL_PIXELFORMAT_ARGB8888 ? 0xffffffffu : 0x00ffffffu;
  const uint32_t mod = uint32_t{tint.a} << 24 | uint32_t{tint.r} << 16 | uint32_t{tint.g} << 8 | tint.b;
  // Widened to 64 bits before the shift, which could overflow 32. A source 3 wide drawn 5 wide has
  // step 39321 and starts at 19660, so it shows pixels 0, 0, 1, 2, 2. Rounding the step down and
  // starting half a step in keeps the last index below the source size.
  const uint32_t stepX = static_cast<uint32_t>((uint64_t{static_cast<uint32_t>(source.w)} << 16) / dst.w);
  const uint32_t stepY = static_cast<uint32_t>((uint64_t{static_cast<uint32_t>(source.h)} << 16) / dst.h);
  // The target's pixels are read only once it is locked. Nothing returns between here and the
  // unlock at the end.
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
  const auto* base = static_cast<const uint8_t*>(source.pixels);
  auto* to = static_cast<uint8_t*>(target->pixels) + static_cast<ptrdiff_t>(dst.y) * target->pitch + dst.x * 4;
  uint64_t posY = stepY / 2;
  for (int y = 0; y < dst.h; ++y, posY += stepY, to += target->pitch) {
    // The pitch is in bytes, so the row is found from a byte pointer. When the picture is drawn
    // taller than it is, the same source row serves several target rows.
    const auto* from = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(posY >> 16) * source.pitch);
    auto* row = reinterpret_cast<uint32_t*>(to);
    // At equal widths the step is exactly 65536 and pixel i shows source pixel i, so a row that is
    // neither blended, tinted nor swapped can be copied straight. The heights may still differ.
    if (!blend && source.w == dst.w && mod == 0xffffffffu && !source.swappedRB)
      copyRow(from, row, dst.w, kept);
    else
      stretchRow(from, row, dst.w, stepX / 2, stepX, blend, mod, kept, source.swappedRB);
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  return true;
}

bool stretchCopyTexture(SDL_Surface* target, SDL_Texture* texture, const SDL_Rect& dst) {
  SourcePixels source;
  if (!readableSource(texture, source)) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  SDL_ScaleMode scaling = SDL_ScaleModeNearest;
  SDL_Color tint{};
  // A player's SDL_RENDER_SCALE_QUALITY makes SDL filter stretched copies: those stay SDL's.
  if (SDL_GetTextureScaleMode(texture, &scaling) != 0 || scaling != SDL_ScaleModeNearest) return false;
  if (SDL_GetTextureBlendMode(texture, &mode) != 0 || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE) ||
      SDL_GetTextureColorMod(texture, &tint.r, &tint.g, &tint.b) != 0 || SDL_GetTextureAlphaMod(texture, &tint.a) != 0)
    return false;
  // The and of the four is 255 only when each one is 255.
  const bool plain = (tint.r & tint.g & tint.b & tint.a) == 255;
  // An untinted copy at its own size is SDL's plain blit (BlendCopy.h, or a copy of rows); an
  // unblended tinted one is not done here.
  if ((plain && source.w == dst.w && source.h == dst.h) || (!plain && mode == SDL_BLENDMODE_NONE)) return false;
  void* pixels = nullptr;
  // The lock supplies both the pixel pointer and the pitch, which hold until the unlock; the
  // texture is unlocked even when stretchCopy refuses.
  if (SDL_LockTexture(texture, nullptr, &pixels, &source.pitch) != 0) return false;
  source.pixels = pixels;
  const bool done = stretchCopy(target, source, dst, mode == SDL_BLENDMODE_BLEND, tint);
  SDL_UnlockTexture(texture);
  return done;
}

}  // namespace engine
