#include "engine/render/sdl/BlendFill.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

// SDL's blend arithmetic: a product of two 8-bit values, truncated to 8 bits.
constexpr unsigned mul255(unsigned a, unsigned b) { return a * b / 255; }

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
  const unsigned inva = 255u - c.a;
  std::array<uint8_t, 256> keep{};
  for (unsigned v = 0; v < 256; ++v) keep[v] = static_cast<uint8_t>(mul255(inva, v));
  const unsigned sr = mul255(c.r, c.a), sg = mul255(c.g, c.a), sb = mul255(c.b, c.a), sa = c.a;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  auto* base = static_cast<uint8_t*>(surface->pixels);
  for (int y = r.y; y < r.y + r.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * surface->pitch) + r.x;
    for (int x = 0; x < r.w; ++x) {
      const uint32_t p = row[x];
      uint32_t out = (keep[(p >> 16) & 0xff] + sr) << 16 | (keep[(p >> 8) & 0xff] + sg) << 8 | (keep[p & 0xff] + sb);
      if (withAlpha) out |= (keep[p >> 24] + sa) << 24;
      row[x] = out;
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

}  // namespace engine
