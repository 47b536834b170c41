// The quick translucent fill against SDL's own software fill: the same bits, for both surface
// layouts, any colour and alpha, over any picture, cut to the clip.
#include "engine/render/sdl/BlendFill.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace {

// Fills rectangles of random or counted pixels twice, with SDL's software renderer on a copy and
// with blendFill on the original, and expects no visible pixel to differ. The copy must be taken
// before either fill, as both write in place, and the renderer flushed before comparing. A clip is
// given to the renderer and to the engine's surface separately. Layouts blendFill does not handle,
// and a null surface, must be refused with false.
SDL_Surface* picture(Uint32 format, uint32_t seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 67, 41, 32, format);
  auto* px = static_cast<uint32_t*>(s->pixels);
  // Runs over the full pitch, and the value stored is also the next seed, so one start value fixes
  // the picture down to the top byte.
  for (int i = 0; i < s->pitch / 4 * s->h; ++i) px[i] = (seed = seed * 1664525u + 1013904223u);
  return s;
}

SDL_Surface* copyOf(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, s->format->format, 0); }

int differing(SDL_Surface* a, SDL_Surface* b) {
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      // Pixels are copied out with memcpy, which needs no aligned or typed pointer into the
      // surface bytes.
      uint32_t pa, pb;
      std::memcpy(&pa, static_cast<uint8_t*>(a->pixels) + y * a->pitch + x * 4, 4);
      std::memcpy(&pb, static_cast<uint8_t*>(b->pixels) + y * b->pitch + x * 4, 4);
      // The top byte of RGB888 holds no colour, so it is masked out: 0x12abcdef and 0xffabcdef
      // count as equal.
      if (a->format->format == SDL_PIXELFORMAT_RGB888) pa &= 0xffffff, pb &= 0xffffff;
      n += pa != pb;
    }
  return n;
}

TEST(BlendFill, WritesWhatSdlsSoftwareFillWrites) {
  const SDL_Color colours[] = {{0, 0, 0, 140}, {255, 255, 255, 1}, {30, 200, 90, 254}, {17, 99, 250, 128}};
  // The third rectangle keeps 30x11 pixels at 0,30 of the 67x41 surface, the fourth 7x5 at 60,0.
  // With the clip, which ends before x 54, the fourth has nothing left to fill and must still
  // return true.
  const SDL_Rect rects[] = {{0, 0, 67, 41}, {5, 3, 20, 30}, {-10, 30, 40, 40}, {60, -5, 30, 10}};
  const SDL_Rect clip{4, 2, 50, 33};
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const SDL_Color& c : colours)
      for (const SDL_Rect& r : rects)
        for (bool clipped : {false, true}) {
          SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << " a=" << int(c.a) << " rect " << r.x
                                          << "," << r.y << " clipped " << clipped);
          SDL_Surface* ours = picture(format, c.a + r.x);
          SDL_Surface* sdls = copyOf(ours);
          SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
          // A renderer starts without blending for fills and would write the colour straight over
          // the picture.
          SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
          SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
          if (clipped) SDL_RenderSetClipRect(renderer, &clip);
          SDL_RenderFillRect(renderer, &r);
          // Queued commands reach the surface here; comparing earlier could see an unfilled copy.
          SDL_RenderFlush(renderer);
          if (clipped) SDL_SetClipRect(ours, &clip);
          ASSERT_TRUE(engine::blendFill(ours, r, c));
          EXPECT_EQ(differing(ours, sdls), 0);
          SDL_DestroyRenderer(renderer);
          SDL_FreeSurface(sdls);
          SDL_FreeSurface(ours);
        }
}

TEST(BlendFill, MatchesSdlForEveryAlphaOverEveryChannelValue) {
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* row = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, format);
    for (int a = 0; a < 256; ++a) {
      auto* px = static_cast<uint32_t*>(row->pixels);
      // The row is written again for each alpha because the fill below changes it in place. Pixel
      // 0 is 0xff005aff.
      for (uint32_t v = 0; v < 256; ++v) px[v] = (255 - v) << 24 | v << 16 | (v ^ 0x5a) << 8 | (255 - v);
      SDL_Surface* sdls = copyOf(row);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sdls);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      // Red wraps on the cast: alpha 100 gives 700, which becomes 188, with blue 155. Alpha 0 and
      // 255 are included, so the quick fill has to accept both ends of the range.
      const SDL_Color c{static_cast<Uint8>(a * 7), 255, static_cast<Uint8>(255 - a), static_cast<Uint8>(a)};
      SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
      const SDL_Rect whole{0, 0, 256, 1};
      SDL_RenderFillRect(renderer, &whole);
      SDL_RenderFlush(renderer);
      ASSERT_TRUE(engine::blendFill(row, whole, c));
      EXPECT_EQ(differing(row, sdls), 0) << SDL_GetPixelFormatName(format) << " alpha " << a;
      SDL_DestroyRenderer(renderer);
      SDL_FreeSurface(sdls);
    }
    SDL_FreeSurface(row);
  }
}

TEST(BlendFill, LeavesOtherLayoutsToSdl) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(engine::blendFill(s, {0, 0, 8, 8}, {1, 2, 3, 100}));
  SDL_FreeSurface(s);
  // A missing surface is answered with false, as an unknown layout is.
  EXPECT_FALSE(engine::blendFill(nullptr, {0, 0, 8, 8}, {1, 2, 3, 100}));
}

}  // namespace
