/*
 * Draws one frame of an effect into a new transparent surface, which the caller has to free. The
 * JSON names the effect: reveal copies part of the source, fade scales its alpha and offset shifts
 * it, each driven by t. An unknown effect leaves the frame fully transparent.
 */
#include "engine/render/sdl/FrameEffect.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

SDL_Surface* makeEffectFrame(SDL_Surface* src, const nlohmann::json& desc, float t, float scale) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, std::max(src->w, 1), std::max(src->h, 1), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!frame) return nullptr;
  SDL_FillRect(frame, nullptr, SDL_MapRGBA(frame->format, 0, 0, 0, 0));
  // Without blending, the blits copy colour and alpha unchanged. The mode stays set on the source
  // after the call.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  std::string effect = desc.value("effect", "");
  if (effect == "reveal") {
    std::string from = desc.value("from", "left");
    float a = desc.value("start", 0.0f), b = desc.value("end", 1.0f);
    float k = std::clamp(a + (b - a) * t, 0.0f, 1.0f);
    SDL_Rect r{0, 0, src->w, src->h};
    if (from == "left" || from == "right") r.w = static_cast<int>(std::lround(src->w * k));
    if (from == "top" || from == "bottom") r.h = static_cast<int>(std::lround(src->h * k));
    // The strip stays against its own edge: at k = 0.25 a 200 pixel wide source shows 50 pixels
    // from x = 150.
    if (from == "right") r.x = src->w - r.w;
    if (from == "bottom") r.y = src->h - r.h;
    if (from == "center") {
      r.w = static_cast<int>(std::lround(src->w * k));
      r.h = static_cast<int>(std::lround(src->h * k));
      r.x = (src->w - r.w) / 2;
      r.y = (src->h - r.h) / 2;
    }
    // The same position is used in the frame, so revealed pixels do not move.
    SDL_Rect d = r;
    SDL_BlitSurface(src, &r, frame, &d);
  } else if (effect == "fade") {
    float a = desc.value("start", 0.0f), b = desc.value("end", 1.0f);
    float alpha = std::clamp(a + (b - a) * t, 0.0f, 1.0f);
    SDL_BlitSurface(src, nullptr, frame, nullptr);
    // Scale every pixel's alpha: the frame keeps its colours.
    SDL_LockSurface(frame);
    auto* px = static_cast<Uint8*>(frame->pixels);
    for (int y = 0; y < frame->h; ++y)
      for (int x = 0; x < frame->w; ++x) {
        // RGBA32 puts alpha in the fourth byte on either endianness.
        Uint8* p = px + y * frame->pitch + x * 4 + 3;
        *p = static_cast<Uint8>(std::lround(*p * alpha));
      }
    SDL_UnlockSurface(frame);
  } else if (effect == "offset") {
    // With dx 10, scale 2 and t 0.5 the shift is 10 pixels; what passes the frame's edge is cut
    // off.
    float dx = desc.value("dx", 0.0f) * scale * t, dy = desc.value("dy", 0.0f) * scale * t;
    SDL_Rect d{static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy)), src->w, src->h};
    SDL_BlitSurface(src, nullptr, frame, &d);
  }
  return frame;
}

}  // namespace engine
