// engine/render/sdl/SpriteCache.h — sprites as SDL textures, rasterised at the size they are
// drawn and kept by (sprite, raster size). SVG files are read once and rasterised with SDL_image
// at each size asked for (rounded up to a step, see SpriteFiles.h); PNG files are decoded once at
// their own size. A frame of a declared sequence ("art/fx/stitch.frames#3", FrameSequences.h) is
// its drawing with the declared effect applied, made at the same sizes. A sprite that cannot be
// found or read is reported once and then drawn as nothing.
// SVG rasters are made on the worker pool when one is given (RasterWorkers.h): request() starts a
// raster without waiting for it, so a frame can ask for all it needs at once and they are made
// side by side; get() waits for one still being made (whoever is free makes it), so what is drawn
// never depends on timing. With a disk cache (RasterDiskCache.h) a raster made once is read back
// at the next start instead of rasterised again.
// An SVG raster with wide fully transparent margins (a layer of a larger picture) keeps only the
// part inside them, a transparent pixel around it, as its texture: Raster::part says where that
// part sits in the raster, and a draw puts it where the whole raster would go. A raster with room
// for a sprite changing size is drawn scaled, and kept whole.
// Dependencies: SDL2, SDL2_image (in the .cpp), SpriteFiles, FrameSequences, FrameEffect,
// RasterWorkers, RasterDiskCache.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RasterDiskCache;
class RasterWorkers;
struct RasterJob;

class SpriteCache {
 public:
  // The share of a raster its texture holds, in the raster's pixels (y down); w 0: all of it.
  struct Part {
    int x = 0, y = 0, w = 0, h = 0;
  };
  struct Raster {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;     // the raster's size (what a draw lays out); the texture is part's
    bool opaque = false;  // every pixel fully opaque: drawn at full alpha it needs no blending
    Part part;            // cropped: outside it every pixel is fully transparent
    bool cropped() const { return part.w > 0; }
  };
  // A raster is cropped only when that keeps at most this share of its pixels.
  static constexpr float kCropWhenBelow = 0.9f;

  // `maxBytes` bounds the pixels held (4 bytes each): past it the least recently drawn rasters
  // go first. A tween that resizes a sprite makes a raster per size step, and a sequence or a
  // step of an operation leaves full-size frames behind; without the bound they would pile up
  // until the unused-for-a-while sweep. A screen's own rasters take about half the default at
  // 1280×720; those the current frame uses are never evicted (the bound is exceeded instead),
  // so a screen bigger than the bound costs memory, never a raster remade every frame.
  static constexpr size_t kDefaultMaxBytes = size_t{32} << 20;
  static constexpr float kRoom = 1.2f;
  static constexpr int kSteadyFrames = 30;

  // `workers` (may be null: made when needed, on this thread) must outlive the cache.
  SpriteCache(SDL_Renderer* renderer, std::string resourcesRoot, int step = 8, size_t maxBytes = kDefaultMaxBytes,
              RasterWorkers* workers = nullptr, std::shared_ptr<RasterDiskCache> disk = nullptr);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The natural size of a sprite (SVG: as declared; PNG: its pixels); nothing when it cannot be
  // loaded or the SVG declares no size.
  std::optional<Vec2> naturalSize(const std::string& sprite);
  // A raster for drawing `sprite` over drawW×drawH device pixels, or nullptr. A sprite asked for
  // at a size near one it already has (a pulse, a breathing button) gets one raster with room to
  // grow (kRoom larger) that serves every size up to it, drawn scaled, instead of one per step. `detail` below 1
  // (a lower graphics quality) rasterises an SVG at that share of the size and stretches it once
  // to the drawn size, so the raster is still copied pixel for pixel at every draw.
  const Raster* get(const std::string& sprite, float drawW, float drawH, float detail = 1);
  // The raster get() would give, started on a worker if it is not made yet; true when it is
  // ready (or cannot be made: get() then says so).
  bool request(const std::string& sprite, float drawW, float drawH, float detail = 1);
  // Starts making a raster a later frame will draw (a sprite still hidden), behind every raster
  // a frame asks for. It never evicts another: past the byte bound it is not started, and one
  // that is never drawn ages out like any other. Without workers it does nothing.
  void prefetch(const std::string& sprite, float drawW, float drawH, float detail = 1);
  // Makes textures of rasters the workers have finished, about `budgetBytes` of pixels at most
  // (always at least one), so their pixels are let go and a later frame need not make them.
  void adoptFinished(size_t budgetBytes);

  // markFrame starts a new frame; releaseOlderThan(n) frees the rasters not used in the last n
  // frames (1: this one and the previous one). A sprite that failed stays remembered, so it is
  // reported once.
  void markFrame() {
    ++frame_;
    askedSinceFrame_ = false;
  }
  // A tick asking for its rasters ahead of drawing (SdlRenderer::prepare). A tick that asked and
  // then drew nothing (its rasters were not ready, so the screen was held) counts as a frame of
  // its own at the next ask: a sprite growing over held ticks is then seen to change size, and is
  // given one raster with room rather than one per size asked.
  void markAsk() {
    if (askedSinceFrame_) ++frame_;
    askedSinceFrame_ = true;
  }
  void releaseOlderThan(uint64_t frames);
  void releaseUnused() { releaseOlderThan(1); }
  void clear();

  uint64_t rasterisations() const { return rasterisations_; }
  uint64_t diskReads() const { return diskReads_; }  // rasters read back from the disk cache
  size_t size() const { return rasterCount_; }
  size_t bytes() const { return bytes_; }
  size_t maxBytes() const { return maxBytes_; }
  void setMaxBytes(size_t bytes) { maxBytes_ = bytes; }  // takes effect at the next raster made
  // Whether rasters made from now on leave out their transparent margins (on by default).
  void setCropMargins(bool crop) { crop_ = crop; }

 private:
  struct Entry {
    Raster raster;
    int w = 0, h = 0;    // the size asked for (the raster fits inside it)
    float detail = 1;    // the share of it the drawing was rasterised at
    bool roomy = false;  // made larger than asked, for a sprite changing size (drawn scaled down)
    uint64_t lastFrame = 0;
    uint64_t lastUse = 0;                          // order of use, for least-recently-used eviction
    int askedW = 0, askedH = 0, steadyFrames = 0;  // roomy: the size last asked and for how long
    std::shared_ptr<RasterJob> pending;            // being made: raster.texture is null until it is done
    bool ahead = false;                            // started by prefetch(), behind the frames' own
  };
  struct Source {
    bool ok = false;
    bool svg = false;
    std::shared_ptr<const std::string> svgText;  // the file, kept for rasterising at new sizes
    uint64_t content = 0;                        // a hash of all that shapes its pixels (the disk cache's key)
    std::string frameDeclaration;                // a generated frame ("….frames#i"): its sequence's .frames.json
    float frameT = 1;                            // … and where it sits in the effect
    std::optional<Vec2> natural;
    Raster png;  // PNG sprites: the one decoded texture
    uint64_t lastFrame = 0;
    uint64_t lastUse = 0;
    std::vector<Entry> rasters;  // SVG sprites: one per raster size (a handful)
  };

  Source& source(const std::string& sprite);
  // The entry serving sprite at that size, started if it is new; null when it cannot be made.
  // `ahead`: for a later frame (queued behind the rest; not started when it would evict).
  Entry* find(Source& src, float drawW, float drawH, float detail, bool ahead = false);
  // Waits for a pending entry and makes its texture; false when it failed (the entry is gone).
  bool finish(Source& src, Entry*& entry, const std::string& sprite);
  // Frees least recently used rasters until `incoming` more bytes fit (never `keep`'s PNG).
  void makeRoom(size_t incoming, const Source* keep);
  static size_t bytesOf(const Raster& r) {
    const Part whole{0, 0, r.w, r.h};
    const Part& p = r.cropped() ? r.part : whole;
    return static_cast<size_t>(p.w) * static_cast<size_t>(p.h) * 4;
  }

  SDL_Renderer* renderer_;
  std::string root_;
  int step_;
  uint64_t frame_ = 1;
  bool askedSinceFrame_ = false;
  uint64_t rasterisations_ = 0;
  uint64_t diskReads_ = 0;
  size_t rasterCount_ = 0;
  size_t bytes_ = 0;
  size_t maxBytes_;
  bool crop_ = true;
  uint64_t useClock_ = 0;
  std::unordered_map<std::string, Source> sources_;
  RasterWorkers* workers_;
  std::shared_ptr<RasterDiskCache> disk_;
};

}  // namespace engine
