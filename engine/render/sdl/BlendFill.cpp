#include "engine/render/sdl/BlendFill.h"

#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// SDL's blend arithmetic: a product of two 8-bit values, truncated to 8 bits.
constexpr unsigned mul255(unsigned a, unsigned b) { return a * b / 255; }

struct Fill {
  unsigned inva;                  // what was there keeps (255 - a) / 255 of itself
  uint32_t added;                 // plus the premultiplied colour, one byte a channel
  uint32_t kept;                  // the channels written (the alpha byte only where there is one)
  std::array<uint8_t, 256> keep;  // v -> v * inva / 255
};

void fillRowPlain(uint32_t* row, int n, const Fill& f) {
  const unsigned ar = f.added >> 16 & 0xff, ag = f.added >> 8 & 0xff, ab = f.added & 0xff, aa = f.added >> 24;
  const bool withAlpha = f.kept >> 24;
  for (int x = 0; x < n; ++x) {
    const uint32_t p = row[x];
    uint32_t out = (f.keep[(p >> 16) & 0xff] + ar) << 16 | (f.keep[(p >> 8) & 0xff] + ag) << 8 |
                   (f.keep[p & 0xff] + ab);
    if (withAlpha) out |= (f.keep[p >> 24] + aa) << 24;
    row[x] = out;
  }
}

#if defined(__SSE2__)
// Four pixels at a time in 16-bit lanes. v * inva is at most 255², and (x * 0x8081) >> 23 is
// x / 255 truncated for every 16-bit x, so the lanes give the table's values exactly.
int fillRowSse2(uint32_t* row, int n, const Fill& f) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i inva = _mm_set1_epi16(static_cast<short>(f.inva));
  const __m128i by255 = _mm_set1_epi16(static_cast<short>(0x8081));
  const __m128i added = _mm_set1_epi32(static_cast<int>(f.added));
  const __m128i kept = _mm_set1_epi32(static_cast<int>(f.kept));
  auto keep = [&](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(v, inva), by255), 7); };
  int x = 0;
  for (; x + 4 <= n; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(row + x);
    const __m128i p = _mm_loadu_si128(at);
    const __m128i lo = keep(_mm_unpacklo_epi8(p, zero)), hi = keep(_mm_unpackhi_epi8(p, zero));
    _mm_storeu_si128(at, _mm_and_si128(_mm_add_epi8(_mm_packus_epi16(lo, hi), added), kept));
  }
  return x;
}
#endif

}  // namespace

bool blendFill(SDL_Surface* surface, const SDL_Rect& rect, SDL_Color c) {
  if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
  const Uint32 format = surface->format->format;
  const bool withAlpha = format == SDL_PIXELFORMAT_ARGB8888;
  if (!withAlpha && format != SDL_PIXELFORMAT_RGB888) return false;
  SDL_Rect r;
  if (!SDL_IntersectRect(&rect, &surface->clip_rect, &r)) return true;  // nothing of it shows
  if (c.a == 0) return true;
  // The colour comes premultiplied; what was there keeps (255 - a) / 255 of itself.
  Fill f{};
  f.inva = 255u - c.a;
  for (unsigned v = 0; v < 256; ++v) f.keep[v] = static_cast<uint8_t>(mul255(f.inva, v));
  f.added = mul255(c.r, c.a) << 16 | mul255(c.g, c.a) << 8 | mul255(c.b, c.a) | (withAlpha ? uint32_t{c.a} << 24 : 0);
  f.kept = withAlpha ? 0xffffffffu : 0x00ffffffu;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface->pitch) + r.x;
    int done = 0;
#if defined(__SSE2__)
    done = fillRowSse2(row, r.w, f);
#endif
    fillRowPlain(row + done, r.w - done, f);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace engine
