// Drawing with the software renderer, headless:
//  - a full 1920×1080 frame of a screen with 150 sprites (instruments, patients, UI parts, some
//    rotated, some filled) and 30 texts. After the first frame nothing may be rasterised again:
//    the "rasterised" counter is the cache misses during the timed frames and must stay 0.
//    "peak_rss_MiB" is the process's peak resident memory with that screen up.
//    Beside it the same screen drawn as a bare SDL program would: the same textures (made by the
//    same caches), each copied once at its own size (rotated ones with SDL_RenderCopyEx, filled
//    ones whole), on the same software renderer and surface. Goal: the full frame within 2× of it.
//  - a translucent full-screen fill and three sprite copies at 2400×1080, SDL's beside the
//    engine's own (BlendFill, BlendCopy, StretchCopy), which write the same bits;
//  - the whole art set rasterised once at its size on the 1280×720 layout, from a cold cache.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <SDL.h>

#include <cmath>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/sdl/BlendCopy.h"
#include "engine/render/sdl/BlendFill.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SpriteCache.h"
#include "engine/render/sdl/StretchCopy.h"
#include "engine/render/sdl/TextCache.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const std::string kRoot = engine::testing::defaultResourceRoot().string();

// Every sprite of the art set, by resource path ("art/instruments/scalpel").
std::vector<std::string> artSet() {
  std::vector<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(fs::path(kRoot) / "art"))
    if (e.path().extension() == ".svg")
      out.push_back(fs::relative(e.path(), kRoot).replace_extension().generic_string());
  std::sort(out.begin(), out.end());
  return out;
}

struct Screen {
  World world;
  Screen(const std::vector<std::string>& sprites, int images, int texts) {
    world.createScene("Bench");
    ui::install(world).setScreenSize({1920, 1080});
    SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<Canvas>();
    uint32_t seed = 7;
    auto next = [&seed](float lo, float hi) {
      seed = seed * 1664525u + 1013904223u;
      return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < images; ++i) {
      SceneObject& o = world.createObject("Sprite", &canvas);
      Transform& t = o.transform();
      t.isRect = true;
      t.anchorMin = t.anchorMax = {0, 0};
      t.sizeDelta = {next(60, 200), next(60, 200)};
      t.anchoredPosition = {next(0, 1280), next(0, 720)};
      if (i % 5 == 0) t.eulerAngles = {0, 0, next(-40, 40)};
      Image& img = o.addComponent<Image>();
      img.sprite = {sprites[static_cast<size_t>(i) % sprites.size()]};
      img.preserveAspect = true;
      if (i % 7 == 0) {
        img.fillMethod = FillMethod::Radial360;
        img.fillAmount = 0.6f;
      }
    }
    for (int i = 0; i < texts; ++i) {
      SceneObject& o = world.createObject("Label", &canvas);
      Transform& t = o.transform();
      t.isRect = true;
      t.anchorMin = t.anchorMax = {0, 0};
      t.sizeDelta = {360, 60};
      t.anchoredPosition = {next(180, 1100), next(30, 690)};
      Text& text = o.addComponent<Text>();
      text.text = "Level " + std::to_string(i + 1) + ": stitch the cut";
      text.fontSize = 26;
      text.alignment = TextAnchor::MiddleCenter;
    }
    world.tick(1.0f / 60);
  }
};

std::unique_ptr<SdlRenderer> offscreen(int w, int h) {
  SdlRenderer::Options o;
  o.resourcesRoot = kRoot;
  std::string why;
  auto r = SdlRenderer::createOffscreen(w, h, o, &why);
  if (!r) fprintf(stderr, "no renderer: %s\n", why.c_str());
  return r;
}

void drawFrame(World& world, Renderer& r, DrawList& list) {
  ui::buildDrawList(world, list);
  r.beginFrame({0.87f, 0.94f, 0.93f, 1});
  r.draw(list);
  r.endFrame();
}

void BM_FullFrame1080p150Sprites30Texts(benchmark::State& state) {
  std::vector<std::string> sprites = artSet();
  Screen screen(sprites, 150, 30);
  auto r = offscreen(1920, 1080);
  if (!r) return state.SkipWithError("no renderer");
  DrawList list;
  drawFrame(screen.world, *r, list);  // rasterises and caches
  uint64_t before = r->stats().rasterisations;
  for (auto _ : state) drawFrame(screen.world, *r, list);
  state.counters["rasterised"] = static_cast<double>(r->stats().rasterisations - before);
  state.counters["images"] = static_cast<double>(
      std::count_if(list.items.begin(), list.items.end(), [](const DrawItem& d) { return d.kind == DrawKind::Image; }));
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  state.counters["peak_rss_MiB"] = static_cast<double>(ru.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_FullFrame1080p150Sprites30Texts)->Unit(benchmark::kMillisecond);

void BM_BareSdlCopy1080pSameTextures(benchmark::State& state) {
  std::vector<std::string> sprites = artSet();
  Screen screen(sprites, 150, 30);
  DrawList list;
  ui::buildDrawList(screen.world, list);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  FontLibrary fonts;
  std::string why;
  if (!renderer || !fonts.init(&why)) return state.SkipWithError("no renderer or font");
  {
    SpriteCache spriteCache(renderer, kRoot, 4);
    TextCache textCache(renderer, fonts);
    struct Copy {
      SDL_Texture* texture;
      SDL_Rect dst;
      double angle;
    };
    std::vector<Copy> copies;
    for (const DrawItem& item : list.items) {
      Vec2 mid = item.center();
      if (item.kind == DrawKind::Image) {
        Vec2 quad[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
        if (auto natural = spriteCache.naturalSize(item.sprite)) ui::fitToAspect(item, natural->x, natural->y, quad);
        const SpriteCache::Raster* r = spriteCache.get(item.sprite, (quad[1] - quad[0]).length(),
                                                       (quad[3] - quad[0]).length());
        if (!r) continue;
        copies.push_back({r->texture,
                          {static_cast<int>(mid.x) - r->w / 2, 1080 - static_cast<int>(mid.y) - r->h / 2, r->w, r->h},
                          -static_cast<double>(item.rotationDeg)});
      } else if (item.kind == DrawKind::Text) {
        TextCache::Key key{item.text, item.font, item.fontStyle, static_cast<int>(std::lround(item.fontSizePx)),
                           static_cast<int>(std::lround(item.width()))};
        const TextCache::Block* b = textCache.get(key);
        if (!b) continue;
        for (const TextCache::Line& line : b->lines)
          if (line.texture)
            copies.push_back(
                {line.texture,
                 {static_cast<int>(mid.x) - line.w / 2, 1080 - static_cast<int>(mid.y) - line.h / 2, line.w, line.h},
                 0});
      }
    }
    for (auto _ : state) {
      SDL_SetRenderDrawColor(renderer, 222, 240, 237, 255);
      SDL_RenderClear(renderer);
      for (const Copy& c : copies) {
        if (c.angle == 0)
          SDL_RenderCopy(renderer, c.texture, nullptr, &c.dst);
        else
          SDL_RenderCopyEx(renderer, c.texture, nullptr, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
      }
      SDL_RenderFlush(renderer);
    }
    state.counters["copies"] = static_cast<double>(copies.size());
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlCopy1080pSameTextures)->Unit(benchmark::kMillisecond);

// A full-screen translucent layer (an intro's or a pause's dimming) at 2400×1080 in software:
// SDL's own blended fill against the engine's, which writes the same bits.
void BM_TranslucentFill2400x1080(benchmark::State& state, bool sdl) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 2400, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 10, 30, 40, 150);
  const SDL_Rect whole{0, 0, 2400, 1080};
  for (auto _ : state) {
    if (sdl) {
      SDL_RenderFillRect(renderer, &whole);
      SDL_RenderFlush(renderer);
    } else {
      engine::blendFill(frame, whole, {10, 30, 40, 150});
    }
    benchmark::DoNotOptimize(frame->pixels);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
}
BENCHMARK_CAPTURE(BM_TranslucentFill2400x1080, Sdl, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TranslucentFill2400x1080, Engine, false)->Unit(benchmark::kMillisecond);

// A sprite of the game drawn over a 2400×1080 frame in software, by SDL's copy and by the
// engine's, which writes the same bits: a patient's layer at its own size (mostly transparent),
// a panel stretched over its box (blended), the backdrop stretched over the screen (opaque).
struct SpriteDraw {
  const char* sprite;
  int w, h;      // the size it is drawn at
  bool ownSize;  // drawn at its raster's size, else stretched over w×h
};
void BM_SpriteCopy2400x1080(benchmark::State& state, SpriteDraw draw, bool sdl) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 2400, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
  {
    SpriteCache sprites(renderer, kRoot, 4);
    // At medium quality, the game's default (high quality's rasters come in another layout,
    // which the engine leaves to SDL).
    const SpriteCache::Raster* r = sprites.get(draw.sprite, static_cast<float>(draw.w), static_cast<float>(draw.h),
                                               0.75f);
    if (!r) return state.SkipWithError("no raster");
    SDL_SetTextureBlendMode(r->texture, r->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_Rect dst{0, 0, draw.ownSize ? r->w : draw.w, draw.ownSize ? r->h : draw.h};
    const SDL_Rect whole{0, 0, r->w, r->h};
    bool drawn = true;
    for (auto _ : state) {
      if (sdl) {
        SDL_RenderCopy(renderer, r->texture, nullptr, &dst);
        SDL_RenderFlush(renderer);
      } else if (draw.ownSize) {
        drawn = engine::blendCopyTexture(frame, r->texture, whole, dst.x, dst.y) && drawn;
      } else {
        drawn = engine::stretchCopyTexture(frame, r->texture, dst) && drawn;
      }
      benchmark::DoNotOptimize(frame->pixels);
    }
    if (!drawn) state.SkipWithError("the engine's copy declined");
    state.counters["raster_w"] = r->w;
    state.counters["raster_h"] = r->h;
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(frame);
}
constexpr SpriteDraw kPatientLayer{"art/patients/forearm/forearm", 1440, 900, true};
constexpr SpriteDraw kPanel{"art/ui/panel", 840, 630, false};
constexpr SpriteDraw kBackdrop{"art/scene/or_background", 2400, 1080, false};
BENCHMARK_CAPTURE(BM_SpriteCopy2400x1080, PatientLayerSdl, kPatientLayer, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpriteCopy2400x1080, PatientLayerEngine, kPatientLayer, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpriteCopy2400x1080, PanelStretchedSdl, kPanel, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpriteCopy2400x1080, PanelStretchedEngine, kPanel, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpriteCopy2400x1080, BackdropStretchedSdl, kBackdrop, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpriteCopy2400x1080, BackdropStretchedEngine, kBackdrop, false)->Unit(benchmark::kMillisecond);

void BM_RasteriseWholeArtSetOnce(benchmark::State& state) {
  std::vector<std::string> sprites = artSet();
  Screen screen(sprites, static_cast<int>(sprites.size()), 0);
  uint64_t count = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto r = offscreen(1280, 720);  // a cold cache each time
    DrawList list;
    ui::buildDrawList(screen.world, list);
    state.ResumeTiming();
    r->beginFrame({0, 0, 0, 1});
    r->draw(list);
    r->endFrame();
    count = r->stats().rasterisations;
  }
  state.counters["sprites"] = static_cast<double>(sprites.size());
  state.counters["rasterised"] = static_cast<double>(count);
}
BENCHMARK(BM_RasteriseWholeArtSetOnce)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
