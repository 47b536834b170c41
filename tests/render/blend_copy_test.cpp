// The quick copies against SDL's own software copies of the same texture: the same bits on
// random pixels (every alpha, transparent and opaque runs among them), from both raster byte
// orders, for both target layouts.
// At its own size: any source part and place, cut to the clip, and every alpha over every
// channel value. Stretched or tinted: opaque and blended, tinted in colour and alpha, wider,
// narrower, as wide and at its own size, at fractional places.
#include "engine/render/sdl/BlendCopy.h"
#include "engine/render/sdl/StretchCopy.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

namespace {

// Draws one sprite twice into equal surfaces, once through SDL's software renderer and once
// through the engine's quick copies, and expects no row to differ. A test fills a target, hands it
// to a Pair, which duplicates it before drawing and sets a renderer on the duplicate, then flushes
// that renderer and compares the two surfaces. The clip is shared by neither side, so it is set on
// the renderer and on the engine's surface separately. Two further tests check that the quick
// copies return false for cases they leave to SDL.
void fillRandom(SDL_Surface* s, uint32_t seed) {
  for (int y = 0; y < s->h; ++y) {
    // The pitch counts bytes, so the row start is found on a byte pointer before the cast to whole
    // pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      // The seed carries on from pixel to pixel and row to row, so one start value fixes the whole
      // picture; the unsigned product wraps at 32 bits by definition.
      seed = seed * 1664525u + 1013904223u;
      // The alpha is forced on a copy, so the runs below do not disturb the random sequence.
      uint32_t p = seed;
      // Runs of fully transparent and fully opaque pixels, as sprites have, among mixed ones.
      if ((x / 5 + y) % 3 == 0) p &= 0x00ffffff;
      // Runs after the transparent case, so opaque wins where both hold. On row 1, x 28 gives (5 +
      // 1) % 3 == 0 and (4 + 1) % 4 == 1: its alpha is cleared, then set to 255.
      if ((x / 7 + y) % 4 == 1) p |= 0xff000000;
      row[x] = p;
    }
  }
}

// Converting to the format it already has yields a new surface with pixels of its own, which the
// caller must free.
SDL_Surface* copyOf(SDL_Surface* s) { return SDL_ConvertSurfaceFormat(s, s->format->format, 0); }

// Rows of two same-sized surfaces that differ in any byte.
int differingRows(SDL_Surface* a, SDL_Surface* b) {
  // Compares width times 4 bytes of a row, so padding up to the pitch is left out, but the unused
  // top byte of RGB888 pixels counts as well. A row adds 1 however many of its bytes differ.
  int n = 0;
  for (int y = 0; y < a->h; ++y)
    n += std::memcmp(static_cast<uint8_t*>(a->pixels) + y * a->pitch, static_cast<uint8_t*>(b->pixels) + y * b->pitch,
                     static_cast<size_t>(a->w) * 4) != 0;
  return n;
}

// The sprite's pixels as a texture of the software renderer drawing into `target`, copied by SDL
// (into `sdls`) and by the engine (into `ours`).
struct Pair {
  // Owned from construction on: the destructor frees the target passed in, so a test must not free
  // it too. The sprite stays with the caller.
  SDL_Surface* ours;
  // Copied from the target before anything is drawn, so both sides blend over the same pixels.
  SDL_Surface* sdls;
  SDL_Renderer* renderer;
  SDL_Texture* texture;
  Pair(SDL_Surface* target, SDL_Surface* sprite) : ours(target), sdls(copyOf(target)) {
    // The renderer draws straight into the duplicate's pixels, which is why they can be compared
    // after a flush without reading anything back.
    renderer = SDL_CreateSoftwareRenderer(sdls);
    texture = engine::makeTexture(renderer, sprite);
  }
  ~Pair() {
    // The order matters: destroying a renderer also destroys its textures, so the texture goes
    // first, and the surface must outlive the renderer that draws into it.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sdls);
    SDL_FreeSurface(ours);
  }
};

// A sprite of random pixels in each layout a raster comes in: the frame's own and SDL_image's.
struct Sprites {
  SDL_Surface* argb;
  SDL_Surface* abgr;
  Sprites(int w, int h, uint32_t seed) {
    argb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    fillRandom(argb, seed);
    // Converted from the first sprite rather than filled anew, so both hold the same colours and
    // differ just in byte order.
    abgr = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_ABGR8888, 0);
  }
  ~Sprites() {
    SDL_FreeSurface(argb);
    SDL_FreeSurface(abgr);
  }
};

TEST(BlendCopy, WritesWhatSdlsSoftwareCopyWritesOnRandomPixels) {
  Sprites sprites(45, 29, 99);
  // Parts of the sprite and places for them, some partly off the target.
  const SDL_Rect parts[] = {{0, 0, 45, 29}, {3, 2, 30, 20}, {0, 5, 1, 9}, {40, 20, 5, 9}};
  // On a 67x41 target these reach past every edge. The part one pixel wide placed at x -9 misses
  // the target altogether; the quick copy must still return true there and change nothing.
  const SDL_Point places[] = {{0, 0}, {7, 5}, {-9, 12}, {50, -6}, {60, 30}};
  const SDL_Rect clip{4, 3, 51, 30};
  for (SDL_Surface* sprite : {sprites.argb, sprites.abgr})
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
      for (const SDL_Rect& part : parts)
        for (const SDL_Point& at : places)
          for (bool clipped : {false, true}) {
            SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(sprite->format->format) << " over "
                                            << SDL_GetPixelFormatName(format) << " part " << part.x << "," << part.y
                                            << " at " << at.x << "," << at.y << " clipped " << clipped);
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 67, 41, 32, format);
            // The start value varies with the part and the place; a negative sum, as for x -9,
            // simply wraps to a large unsigned number.
            fillRandom(target, static_cast<uint32_t>(part.x * 31 + at.x));
            Pair pair(target, sprite);
            ASSERT_NE(pair.texture, nullptr);
            // Same size as the part, so SDL makes a plain copy here and does not stretch.
            SDL_Rect dst{at.x, at.y, part.w, part.h};
            if (clipped) SDL_RenderSetClipRect(pair.renderer, &clip);
            SDL_RenderCopy(pair.renderer, pair.texture, &part, &dst);
            // SDL queues render commands, so without the flush the duplicate could still lack the
            // sprite when it is compared.
            SDL_RenderFlush(pair.renderer);
            // The engine's copy gets no renderer, so its clip has to come from the target surface
            // itself.
            if (clipped) SDL_SetClipRect(pair.ours, &clip);
            // Fatal on refusal, since comparing a target that was not drawn would tell nothing
            // about the copy.
            ASSERT_TRUE(engine::blendCopyTexture(pair.ours, pair.texture, part, at.x, at.y));
            EXPECT_EQ(differingRows(pair.ours, pair.sdls), 0);
          }
}

TEST(BlendCopy, CutsAPartReachingPastTheSourceAsSdlsBlitDoes) {
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 45, 29, 32, SDL_PIXELFORMAT_ARGB8888);
  fillRandom(sprite, 5);
  // SDL_BlitSurface takes its blend mode from the source surface, so the sprite must ask for
  // blending to match what blendCopy does.
  SDL_SetSurfaceBlendMode(sprite, SDL_BLENDMODE_BLEND);
  // Points at the sprite's own pixels, so the sprite is freed after the last copy.
  const engine::SourcePixels source{sprite->pixels, sprite->pitch, sprite->w, sprite->h};
  // A negative start moves the place as well: -4,-3 at 20x20 leaves 16x17 pixels, drawn from 13,9
  // instead of 9,6. The second part leaves 5x9 at 9,6, and the third leaves nothing, which still
  // counts as done.
  for (SDL_Rect part : {SDL_Rect{-4, -3, 20, 20}, SDL_Rect{40, 20, 20, 20}, SDL_Rect{-50, 0, 20, 20}}) {
    SCOPED_TRACE(testing::Message() << "part " << part.x << "," << part.y);
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 67, 41, 32, SDL_PIXELFORMAT_RGB888);
    fillRandom(ours, 17);
    SDL_Surface* sdls = copyOf(ours);
    // Made anew for every part, because SDL writes the cut rectangle back into it; its width and
    // height are not read.
    SDL_Rect at{9, 6, 0, 0};
    SDL_BlitSurface(sprite, &part, sdls, &at);
    ASSERT_TRUE(engine::blendCopy(ours, source, part, 9, 6));
    EXPECT_EQ(differingRows(ours, sdls), 0);
    SDL_FreeSurface(sdls);
    SDL_FreeSurface(ours);
  }
  SDL_FreeSurface(sprite);
}

TEST(BlendCopy, MatchesSdlForEveryAlphaOverEveryChannelValue) {
  // Row a: source alpha a over the 256 target values of every channel (the sprite's colour
  // channels run through all values too, in another order).
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
  // For a 128 and v 10 the pixel is alpha 128, red 70, green 245, blue 80. Multiplying by 7 modulo
  // 256 repeats no value, so red too takes 256 different values along the row.
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t v = 0; v < 256; ++v)
      static_cast<uint32_t*>(sprite->pixels)[a * 256 + v] = a << 24 | (v * 7 & 0xff) << 16 | (255 - v) << 8 |
                                                            (v ^ 0x5a);
  SDL_Surface* swapped = SDL_ConvertSurfaceFormat(sprite, SDL_PIXELFORMAT_ABGR8888, 0);
  for (SDL_Surface* layout : {sprite, swapped})
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
      // Every byte of the target pixel, the top one included, runs through 256 different values
      // along a row, and each row meets one source alpha.
      for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t v = 0; v < 256; ++v)
          static_cast<uint32_t*>(target->pixels)[a * 256 + v] = v << 24 | v << 16 | (v ^ 0xa5) << 8 | (255 - v);
      Pair pair(target, layout);
      // Null for both rectangles means the whole texture over the whole target; both are 256x256,
      // so nothing is stretched.
      SDL_RenderCopy(pair.renderer, pair.texture, nullptr, nullptr);
      SDL_RenderFlush(pair.renderer);
      ASSERT_TRUE(engine::blendCopyTexture(pair.ours, pair.texture, {0, 0, 256, 256}, 0, 0));
      EXPECT_EQ(differingRows(pair.ours, pair.sdls), 0)
          << SDL_GetPixelFormatName(layout->format->format) << " over " << SDL_GetPixelFormatName(format);
    }
  SDL_FreeSurface(swapped);
  SDL_FreeSurface(sprite);
}

TEST(BlendCopy, LeavesToSdlWhatItDoesNotDo) {
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  Pair pair(target, sprite);
  const SDL_Rect all{0, 0, 8, 8};
  // One property is changed at a time and put back before the next, so each refusal has a single
  // cause.
  SDL_SetTextureColorMod(pair.texture, 200, 255, 255);
  EXPECT_FALSE(engine::blendCopyTexture(pair.ours, pair.texture, all, 0, 0)) << "colour modulated";
  SDL_SetTextureColorMod(pair.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(pair.texture, 128);
  EXPECT_FALSE(engine::blendCopyTexture(pair.ours, pair.texture, all, 0, 0)) << "alpha modulated";
  SDL_SetTextureAlphaMod(pair.texture, 255);
  SDL_SetTextureBlendMode(pair.texture, SDL_BLENDMODE_ADD);
  EXPECT_FALSE(engine::blendCopyTexture(pair.ours, pair.texture, all, 0, 0)) << "added";
  SDL_SetTextureBlendMode(pair.texture, SDL_BLENDMODE_BLEND);
  // SDL_RenderCopy cuts the part to the texture but keeps the destination size, so the 4x4 pixels
  // left would be spread over 8x8. A copy at own size cannot give that result, unlike the blit
  // case above.
  EXPECT_FALSE(engine::blendCopyTexture(pair.ours, pair.texture, {4, 4, 8, 8}, 0, 0)) << "past the texture: stretched";
  // Same pixels, but a static texture made by SDL instead of one from makeTexture.
  SDL_Texture* fixed = SDL_CreateTextureFromSurface(pair.renderer, sprite);
  EXPECT_FALSE(engine::blendCopyTexture(pair.ours, fixed, all, 0, 0)) << "pixels out of reach";
  SDL_DestroyTexture(fixed);
  SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(engine::blendCopyTexture(other, pair.texture, all, 0, 0)) << "another target layout";
  SDL_FreeSurface(other);
  SDL_FreeSurface(sprite);
}

TEST(StretchCopy, WritesWhatSdlsSoftwareCopyWritesOnRandomPixels) {
  Sprites sprites(45, 29, 7);
  // Places (x, y, w, h as SDL_RenderCopyF takes them): narrower, wider, as wide but taller or
  // shorter, fractional, and at the sprite's own size (drawn here only when tinted).
  const SDL_FRect places[] = {
      {2, 3, 30, 20}, {1, 0, 66, 41}, {5.7f, 2.2f, 45, 35.6f}, {0, 9, 45, 11}, {3.5f, 4.5f, 13.9f, 7.1f},
      {6, 7, 45, 29}};
  const SDL_Color tints[] = {{255, 255, 255, 255}, {30, 200, 90, 255}, {255, 255, 255, 128}, {17, 99, 250, 3}};
  for (SDL_Surface* sprite : {sprites.argb, sprites.abgr})
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
      for (SDL_BlendMode mode : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND})
        for (const SDL_Color& tint : tints)
          for (const SDL_FRect& at : places) {
            // The bitwise and is 255 only when all four values are: 255, 255, 255, 128 gives 128,
            // and 30, 200, 90, 255 gives 8.
            const bool plain = (tint.r & tint.g & tint.b & tint.a) == 255;
            // The quick copy takes whole pixels, so the place is cut towards zero: 5.7, 2.2, 45,
            // 35.6 becomes 5, 2, 45, 35. All places stay inside the 67x41 target, as the quick
            // stretch requires.
            const SDL_Rect dst{static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.w),
                               static_cast<int>(at.h)};
            // Skips what the quick stretch refuses, since the assertion below would fail on it.
            // That leaves 5 unblended and 23 blended cases for each sprite and target layout.
            if ((!plain && mode == SDL_BLENDMODE_NONE) || (plain && dst.w == 45 && dst.h == 29)) continue;
            SCOPED_TRACE(testing::Message()
                         << SDL_GetPixelFormatName(sprite->format->format) << " over " << SDL_GetPixelFormatName(format)
                         << " blend " << mode << " tint " << int(tint.r) << "," << int(tint.a) << " at " << at.x << ","
                         << at.y << " " << at.w << "x" << at.h);
            SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 67, 41, 32, format);
            fillRandom(target, static_cast<uint32_t>(at.w * 13));
            Pair pair(target, sprite);
            // Both sides draw from this one texture, so mode and tint are set once and hold for
            // SDL and the engine alike.
            SDL_SetTextureBlendMode(pair.texture, mode);
            SDL_SetTextureColorMod(pair.texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(pair.texture, tint.a);
            SDL_RenderCopyF(pair.renderer, pair.texture, nullptr, &at);
            SDL_RenderFlush(pair.renderer);
            ASSERT_TRUE(engine::stretchCopyTexture(pair.ours, pair.texture, dst));
            EXPECT_EQ(differingRows(pair.ours, pair.sdls), 0);
          }
}

TEST(StretchCopy, LeavesToSdlWhatItDoesNotDo) {
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  Pair pair(target, sprite);
  const SDL_Rect big{2, 2, 16, 16};
  SDL_Rect clip{0, 0, 10, 32};
  // The rectangle covers x 2 to 17 and the clip ends after x 9, so part of it would be cut; a null
  // clip later opens the whole surface again.
  SDL_SetClipRect(pair.ours, &clip);
  EXPECT_FALSE(engine::stretchCopyTexture(pair.ours, pair.texture, big)) << "cut by the clip";
  SDL_SetClipRect(pair.ours, nullptr);
  EXPECT_FALSE(engine::stretchCopyTexture(pair.ours, pair.texture, {30, 2, 16, 16})) << "past the target";
  EXPECT_FALSE(engine::stretchCopyTexture(pair.ours, pair.texture, {2, 2, 8, 8})) << "untinted at its own size";
  SDL_SetTextureBlendMode(pair.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(pair.texture, 255, 10, 255);
  EXPECT_FALSE(engine::stretchCopyTexture(pair.ours, pair.texture, big)) << "tinted, unblended";
  // The tint is taken back so that the blend mode alone causes the next refusal.
  SDL_SetTextureColorMod(pair.texture, 255, 255, 255);
  SDL_SetTextureBlendMode(pair.texture, SDL_BLENDMODE_MOD);
  EXPECT_FALSE(engine::stretchCopyTexture(pair.ours, pair.texture, big)) << "modulating";
  SDL_SetTextureBlendMode(pair.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(pair.texture, SDL_ScaleModeLinear);
  EXPECT_FALSE(engine::stretchCopyTexture(pair.ours, pair.texture, big)) << "filtered";
  // A new texture with settings of its own, so the linear filter set on the other one does not
  // explain this refusal.
  SDL_Texture* fixed = SDL_CreateTextureFromSurface(pair.renderer, sprite);
  EXPECT_FALSE(engine::stretchCopyTexture(pair.ours, fixed, big)) << "pixels out of reach";
  SDL_DestroyTexture(fixed);
  SDL_FreeSurface(sprite);
}

}  // namespace
