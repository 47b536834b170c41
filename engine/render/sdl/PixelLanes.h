// engine/render/sdl/PixelLanes.h — small pieces the software copies share (BlendCopy,
// StretchCopy): swapping a pixel's R and B bytes (SDL_image's byte order to the frame's), one
// pixel or four at a time (SSE2).
// Dependencies: none.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixels {

inline uint32_t swapRB(uint32_t p) { return (p & 0xff00ff00u) | (p >> 16 & 0xff) | (p & 0xff) << 16; }

#if defined(__SSE2__)
inline __m128i swapRB4(__m128i p) {
  const __m128i low = _mm_set1_epi32(0xff);
  return _mm_or_si128(_mm_and_si128(p, _mm_set1_epi32(static_cast<int>(0xff00ff00u))),
                      _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low),
                                   _mm_slli_epi32(_mm_and_si128(p, low), 16)));
}
#endif

}  // namespace engine::pixels
