#include "engine/render/sdl/SpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/FrameSequences.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/SpriteFiles.h"
#include "engine/render/sdl/BlendCopy.h"
#include "engine/render/sdl/FrameEffect.h"
#include "engine/render/sdl/LibraryLeaks.h"

namespace engine {

namespace {

// Whether every pixel of a 32-bit surface (within its top-left w×h) is fully opaque (a
// backdrop): it can then be copied without blending.
bool fullyOpaque(SDL_Surface* surface, int w = -1, int h = -1) {
  if (w < 0) w = surface->w;
  if (h < 0) h = surface->h;
  if (surface->format->BytesPerPixel != 4 || !surface->format->Amask) return !surface->format->Amask;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  const Uint32 mask = surface->format->Amask;
  bool opaque = true;
  for (int y = 0; y < h && opaque; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x)
      if ((row[x] & mask) != mask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return opaque;
}

SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = makeTexture(renderer, surface);  // its pixels readable in software (BlendCopy.h)
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// A generated frame's surface in place of the drawing's (which is freed); the drawing itself for
// a plain sprite.
SDL_Surface* asFrame(SDL_Surface* drawing, const std::string& declaration, float t, float scale) {
  if (declaration.empty()) return drawing;
  SDL_Surface* frame = makeEffectFrame(drawing, nlohmann::json::parse(declaration, nullptr, false), t, scale);
  SDL_FreeSurface(drawing);
  return frame;
}

// The part of a surface to stretch: all of it, or, for an opaque drawing rasterised at a size
// whose edge falls within a pixel (a lower quality's detail size), the whole pixels inside that
// part-covered last row or column, so that the stretched raster stays opaque (copied unblended).
SDL_Rect stretchSource(SDL_Surface* s) {
  if (s->w > 1 && s->h > 1 && !fullyOpaque(s))
    for (SDL_Rect r :
         {SDL_Rect{0, 0, s->w, s->h - 1}, SDL_Rect{0, 0, s->w - 1, s->h}, SDL_Rect{0, 0, s->w - 1, s->h - 1}})
      if (fullyOpaque(s, r.w, r.h)) return r;
  return {0, 0, s->w, s->h};
}

// The surface stretched to w×h (nearest pixel, as a scaled copy draws it), the original freed.
SDL_Surface* stretched(SDL_Surface* from, int w, int h) {
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (to) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect source = stretchSource(from);
    if (SDL_BlitScaled(from, &source, to, nullptr) != 0) {
      SDL_FreeSurface(to);
      to = nullptr;
    }
  }
  SDL_FreeSurface(from);
  return to;
}

// An SVG drawing made into pixels, off the frame's thread: read back from the disk cache, or
// rasterised (then stored there by a worker). Only surfaces are touched, never the renderer.
SDL_Surface* rasterised(const std::string& svg, const std::string& declaration, float frameT,
                        std::optional<Vec2> natural, int w, int h, int detailW, int detailH, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = nullptr;
  if (rw) {
    IgnoreLibraryLeaks sizeless_svg_is_kept_by_sdl_image;
    surface = IMG_LoadSizedSVG_RW(rw, detailW, detailH);
  }
  if (rw) SDL_RWclose(rw);
  if (!surface) {
    error = std::string("cannot rasterise: ") + IMG_GetError();
    return nullptr;
  }
  float scale = natural && natural->x > 0 ? static_cast<float>(surface->w) / natural->x : 1;
  surface = asFrame(surface, declaration, frameT, scale);
  if (!surface) {
    error = std::string("cannot make the frame: ") + SDL_GetError();
    return nullptr;
  }
  if (detailW != w || detailH != h) surface = stretched(surface, w, h);
  if (!surface) error = std::string("cannot stretch: ") + SDL_GetError();
  return surface;
}

// The surface's pixels, rows packed, with its format and whether it is opaque; false when it is
// not 32-bit.
bool packed(SDL_Surface* surface, RasterPixels& out) {
  if (surface->format->BytesPerPixel != 4) return false;
  out.w = surface->w;
  out.h = surface->h;
  out.format = surface->format->format;
  out.opaque = fullyOpaque(surface);
  const size_t row = static_cast<size_t>(surface->w) * 4;
  out.bytes.resize(row * static_cast<size_t>(surface->h));
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(out.bytes.data() + row * static_cast<size_t>(y),
                static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch, row);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return true;
}

// The part of a raster holding every pixel that is not fully transparent, with a transparent
// pixel kept around it (so a scaled, filtered draw samples the same neighbours at its edges);
// one transparent pixel when nothing shows at all (the first frames of a reveal); nothing when
// the part is most of the raster.
std::optional<SpriteCache::Part> visiblePart(const RasterPixels& px) {
  int bpp = 0;
  Uint32 r = 0, g = 0, b = 0, a = 0;
  if (px.opaque || !SDL_PixelFormatEnumToMasks(px.format, &bpp, &r, &g, &b, &a) || bpp != 32 || !a) return {};
  if (px.w <= 0 || px.h <= 0 || px.bytes.size() < static_cast<size_t>(px.w) * static_cast<size_t>(px.h) * 4) return {};
  int x0 = px.w, y0 = px.h, x1 = -1, y1 = -1;
  for (int y = 0; y < px.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(px.bytes.data() + static_cast<size_t>(y) * px.w * 4);
    int first = 0;
    while (first < px.w && !(row[first] & a)) ++first;
    if (first == px.w) continue;
    int last = px.w - 1;
    while (!(row[last] & a)) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    y0 = std::min(y0, y), y1 = y;
  }
  if (x1 < 0) return px.w * px.h > 1 ? std::optional(SpriteCache::Part{0, 0, 1, 1}) : std::nullopt;
  x0 = std::max(x0 - 1, 0), y0 = std::max(y0 - 1, 0);
  x1 = std::min(x1 + 1, px.w - 1), y1 = std::min(y1 + 1, px.h - 1);
  SpriteCache::Part part{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  const double share = static_cast<double>(part.w) * part.h / (static_cast<double>(px.w) * px.h);
  if (share > SpriteCache::kCropWhenBelow) return {};
  return part;
}

}  // namespace

struct RasterJob final : RasterTask {
  // What to make.
  std::shared_ptr<const std::string> svg;
  std::string declaration;
  float frameT = 1;
  std::optional<Vec2> natural;
  RasterKey key;
  std::shared_ptr<RasterDiskCache> disk;
  RasterWorkers* workers = nullptr;
  bool crop = false;
  // What came of it.
  std::shared_ptr<const RasterPixels> pixels;  // null on failure
  std::optional<SpriteCache::Part> part;       // crop: the part of it to keep
  bool fromDisk = false;
  std::string error;

  void work() override {
    make();
    if (crop && pixels) part = visiblePart(*pixels);
  }

  void make() {
    if (disk)
      if (auto cached = disk->read(key)) {
        pixels = std::make_shared<const RasterPixels>(std::move(*cached));
        fromDisk = true;
        return;
      }
    SDL_Surface* surface = rasterised(*svg, declaration, frameT, natural, key.w, key.h, key.detailW, key.detailH,
                                      error);
    if (!surface) return;
    auto made = std::make_shared<RasterPixels>();
    const bool ok = packed(surface, *made);
    SDL_FreeSurface(surface);
    if (!ok) {
      error = "cannot read the rasterised pixels";
      return;
    }
    pixels = made;
    if (disk) toStore = std::move(made);
  }

  // Written once the frame has the pixels, so the write is no one's wait: here on a worker, or
  // posted to one when the frame itself made the raster. Written at once rather than queued
  // behind every raster still to make, so a copy of each is not held until the queue empties.
  void afterDone() override {
    if (!toStore) return;
    std::shared_ptr<const RasterPixels> made = std::move(toStore);
    if (workers && !RasterWorkers::onWorker())
      workers->post([disk = disk, key = key, made] { disk->store(key, *made); });
    else
      disk->store(key, *made);
  }

 private:
  std::shared_ptr<const RasterPixels> toStore;  // for the disk cache, by the thread that made it
};

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string resourcesRoot, int step, size_t maxBytes,
                         RasterWorkers* workers, std::shared_ptr<RasterDiskCache> disk)
    : renderer_(renderer),
      root_(std::move(resourcesRoot)),
      step_(step),
      maxBytes_(maxBytes),
      workers_(workers),
      disk_(std::move(disk)) {}

SpriteCache::~SpriteCache() { clear(); }

void SpriteCache::clear() {
  for (auto& [key, s] : sources_) {
    for (Entry& e : s.rasters)
      if (e.raster.texture) SDL_DestroyTexture(e.raster.texture);
    if (s.png.texture) SDL_DestroyTexture(s.png.texture);
  }
  sources_.clear();
  rasterCount_ = 0;
  bytes_ = 0;
}

void SpriteCache::makeRoom(size_t incoming, const Source* keep) {
  while (bytes_ + incoming > maxBytes_ && bytes_ > 0) {
    // The oldest raster anywhere: a linear search is fine, evictions are rare and the cache small.
    Source* oldestSource = nullptr;
    Entry* oldestEntry = nullptr;
    uint64_t oldest = UINT64_MAX;
    for (auto& [key, s] : sources_) {
      for (Entry& e : s.rasters)
        if (e.lastUse < oldest) oldest = e.lastUse, oldestSource = &s, oldestEntry = &e;
      if (s.png.texture && &s != keep && s.lastUse < oldest)
        oldest = s.lastUse, oldestSource = &s, oldestEntry = nullptr;
    }
    if (!oldestSource) return;
    // Everything left is this frame's own: evicting it would only remake it next frame.
    if ((oldestEntry ? oldestEntry->lastFrame : oldestSource->lastFrame) >= frame_) return;
    --rasterCount_;
    if (oldestEntry) {
      bytes_ -= bytesOf(oldestEntry->raster);
      if (oldestEntry->raster.texture) SDL_DestroyTexture(oldestEntry->raster.texture);
      oldestSource->rasters.erase(oldestSource->rasters.begin() + (oldestEntry - oldestSource->rasters.data()));
    } else {
      // A PNG is decoded again when next drawn.
      bytes_ -= bytesOf(oldestSource->png);
      SDL_DestroyTexture(oldestSource->png.texture);
      oldestSource->png = {};
      oldestSource->ok = false;
      for (auto it = sources_.begin(); it != sources_.end(); ++it)
        if (&it->second == oldestSource) {
          sources_.erase(it);
          break;
        }
    }
  }
}

void SpriteCache::releaseOlderThan(uint64_t frames) {
  for (auto it = sources_.begin(); it != sources_.end();) {
    Source& s = it->second;
    std::erase_if(s.rasters, [&](const Entry& e) {
      if (e.lastFrame + frames >= frame_) return false;
      if (e.raster.texture) SDL_DestroyTexture(e.raster.texture);
      --rasterCount_;
      bytes_ -= bytesOf(e.raster);
      return true;
    });
    // A sprite that failed is kept, so it is reported once; an unused one is read again when
    // next drawn.
    if (!s.ok || s.lastFrame + frames >= frame_) {
      ++it;
      continue;
    }
    if (s.png.texture) {
      SDL_DestroyTexture(s.png.texture);
      --rasterCount_;
      bytes_ -= bytesOf(s.png);
    }
    it = sources_.erase(it);
  }
}

SpriteCache::Source& SpriteCache::source(const std::string& sprite) {
  auto found = sources_.find(sprite);
  if (found != sources_.end()) return found->second;
  Source& src = sources_[sprite];
  std::string error;
  std::optional<SpriteFile> file;
  if (isGeneratedFrameName(sprite)) {
    if (auto frame = findGeneratedFrame(root_, sprite, &error)) {
      file = frame->drawing;
      src.frameDeclaration = std::move(frame->declaration);
      src.frameT = frame->t;
    }
  } else {
    file = findSpriteFile(root_, sprite, &error);
  }
  if (!file) {
    Log::error(error);
    return src;
  }
  src.svg = file->svg;
  if (src.svg) {
    std::ifstream in(file->file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto svgText = std::make_shared<std::string>(text.str());
    if (!in.good() && !in.eof()) {
      Log::error("cannot read sprite " + file->file);
      return src;
    }
    src.natural = parseSvgSize(*svgText);
    src.content = contentHash(src.frameDeclaration, contentHash(*svgText));
    src.content = contentHash(std::to_string(src.frameT), src.content);
    src.svgText = std::move(svgText);
    src.ok = true;
    return src;
  }
  SDL_Surface* surface = IMG_Load(file->file.c_str());
  if (!surface) {
    Log::error("cannot decode sprite " + file->file + ": " + IMG_GetError());
    return src;
  }
  surface = asFrame(surface, src.frameDeclaration, src.frameT, 1);
  if (!surface) {
    Log::error("cannot make frame " + sprite + ": " + SDL_GetError());
    return src;
  }
  ++rasterisations_;
  makeRoom(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4, &src);
  src.png = {toTexture(renderer_, surface), surface->w, surface->h, fullyOpaque(surface)};
  if (src.png.texture) {
    ++rasterCount_;
    bytes_ += bytesOf(src.png);
  }
  src.natural = Vec2{static_cast<float>(surface->w), static_cast<float>(surface->h)};
  SDL_FreeSurface(surface);
  src.ok = src.png.texture != nullptr;
  if (!src.ok) Log::error("cannot make a texture of " + file->file + ": " + SDL_GetError());
  return src;
}

std::optional<Vec2> SpriteCache::naturalSize(const std::string& sprite) { return source(sprite).natural; }

const SpriteCache::Raster* SpriteCache::get(const std::string& sprite, float drawW, float drawH, float detail) {
  Source& src = source(sprite);
  if (!src.ok) return nullptr;
  src.lastFrame = frame_;
  src.lastUse = ++useClock_;
  if (!src.svg) return &src.png;
  Entry* e = find(src, drawW, drawH, detail);
  if (!e || !finish(src, e, sprite)) return nullptr;
  return &e->raster;
}

bool SpriteCache::request(const std::string& sprite, float drawW, float drawH, float detail) {
  Source& src = source(sprite);
  if (!src.ok || !src.svg) return true;
  src.lastFrame = frame_;
  src.lastUse = ++useClock_;
  Entry* e = find(src, drawW, drawH, detail);
  if (e && e->pending && e->ahead && workers_) {
    workers_->submit(e->pending, true);  // wanted now: ahead of the queue (run once, whoever first)
    e->ahead = false;
  }
  return !e || !e->pending || e->pending->finished();
}

void SpriteCache::prefetch(const std::string& sprite, float drawW, float drawH, float detail) {
  if (!workers_) return;  // it would be made on this thread when waited for: no gain ahead of time
  Source& src = source(sprite);
  if (!src.ok || !src.svg) return;
  src.lastFrame = frame_;
  src.lastUse = ++useClock_;
  find(src, drawW, drawH, detail, true);
}

void SpriteCache::adoptFinished(size_t budgetBytes) {
  size_t adopted = 0;
  for (auto& [name, src] : sources_)
    for (size_t i = 0; i < src.rasters.size() && src.ok;) {
      if (adopted > 0 && adopted >= budgetBytes) return;
      Entry* e = &src.rasters[i];
      if (!e->pending || !e->pending->finished()) {
        ++i;
        continue;
      }
      adopted += bytesOf(e->raster);
      if (finish(src, e, name)) ++i;  // a failed one is gone: the next is at i now
    }
}

bool SpriteCache::finish(Source& src, Entry*& entry, const std::string& sprite) {
  if (!entry->pending) return true;
  std::shared_ptr<RasterJob> job = std::move(entry->pending);
  job->wait();
  SDL_Surface* surface = nullptr;
  const RasterPixels* px = job->pixels.get();
  const Part part = job->part.value_or(Part{0, 0, px ? px->w : 0, px ? px->h : 0});
  if (px) {
    const size_t first = (static_cast<size_t>(part.y) * static_cast<size_t>(px->w) + static_cast<size_t>(part.x)) * 4;
    surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(px->bytes.data() + first), part.w, part.h, 32,
                                                 px->w * 4, px->format);
  }
  if (surface) {
    entry->raster = {toTexture(renderer_, surface), px->w, px->h, px->opaque, job->part.value_or(Part{})};
    if (entry->raster.texture) {  // held: its own bytes in place of what find() set aside
      bytes_ -= static_cast<size_t>(entry->w) * static_cast<size_t>(entry->h) * 4;
      bytes_ += bytesOf(entry->raster);
    }
    SDL_FreeSurface(surface);
    job->pixels.reset();  // in the texture now; the job may stay queued a while (run by this thread)
    ++(job->fromDisk ? diskReads_ : rasterisations_);
  }
  if (!surface || !entry->raster.texture) {
    Log::error("cannot rasterise sprite " + sprite + ": " +
               (job->error.empty() ? std::string(SDL_GetError()) : job->error));
    src.ok = false;  // reported once; later draws of it are skipped
    --rasterCount_;
    bytes_ -= static_cast<size_t>(entry->w) * static_cast<size_t>(entry->h) * 4;
    src.rasters.erase(src.rasters.begin() + (entry - src.rasters.data()));
    entry = nullptr;
    return false;
  }
  return true;
}

SpriteCache::Entry* SpriteCache::find(Source& src, float drawW, float drawH, float detail, bool ahead) {
  RasterSize size = rasterSizeFor(src.natural, drawW, drawH, step_);
  if (!(detail > 0) || detail > 1) detail = 1;
  auto use = [&](Entry& e) {
    e.lastFrame = frame_;
    e.lastUse = useClock_;
    return &e;
  };
  // A roomy raster serves every size from a little under the one that made it up to its own.
  auto within = [](int side, int asked) { return side >= asked && side <= asked * kRoom * kRoom + 0.5f; };
  for (Entry& e : src.rasters)
    if (e.w == size.w && e.h == size.h && e.detail == detail) return use(e);
  bool changingSize = false;
  for (Entry& e : src.rasters) {
    if (e.detail != detail) continue;
    if (e.roomy && within(e.w, size.w) && within(e.h, size.h)) {
      // Held at one size for a while (the pulse stopped, the window was resized): a raster of
      // that size is made, drawn unscaled, and the roomy one ages out.
      bool same = e.askedW == size.w && e.askedH == size.h;
      e.steadyFrames = same ? e.steadyFrames + (e.lastFrame + 1 == frame_ ? 1 : 0) : 0;
      e.askedW = size.w, e.askedH = size.h;
      if (e.steadyFrames < kSteadyFrames) return use(e);
      continue;
    }
    // A near size drawn last frame and not this one: the same sprite grew or shrank a step (or
    // outgrew the room of its last raster).
    bool near = e.w * kRoom >= size.w && size.w * kRoom >= e.w && e.h * kRoom >= size.h && size.h * kRoom >= e.h;
    changingSize = changingSize || (near && e.lastFrame + 1 == frame_);
  }
  // Near a size already made: this sprite is changing size, so the next raster has room to grow.
  const float room = changingSize ? kRoom : 1;
  const RasterSize asked = size;
  if (changingSize) size = rasterSizeFor(src.natural, drawW * room, drawH * room, step_);
  // Made ahead only into free room: a raster for later never pushes out one in use.
  if (ahead && bytes_ + static_cast<size_t>(size.w) * static_cast<size_t>(size.h) * 4 > maxBytes_) return nullptr;
  // Room first, so the new raster itself is never the one evicted.
  makeRoom(static_cast<size_t>(size.w) * static_cast<size_t>(size.h) * 4, &src);
  RasterSize detailed = detail < 1 ? rasterSizeFor(src.natural, drawW * room * detail, drawH * room * detail, step_)
                                   : size;
  detailed = {std::min(detailed.w, size.w), std::min(detailed.h, size.h)};
  auto job = std::make_shared<RasterJob>();
  job->svg = src.svgText;
  job->declaration = src.frameDeclaration;
  job->frameT = src.frameT;
  job->natural = src.natural;
  job->key = {src.content, size.w, size.h, detailed.w, detailed.h};
  job->disk = disk_;
  job->workers = workers_;
  job->crop = crop_ && !changingSize;  // one with room is drawn scaled: kept whole, so it samples as before
  if (workers_) workers_->submit(job, !ahead);
  Entry entry{{nullptr, size.w, size.h, false}, size.w, size.h, detail, changingSize, frame_, useClock_};
  entry.askedW = asked.w, entry.askedH = asked.h;
  entry.pending = std::move(job);
  entry.ahead = ahead;
  src.rasters.push_back(std::move(entry));
  ++rasterCount_;
  bytes_ += static_cast<size_t>(size.w) * static_cast<size_t>(size.h) * 4;
  return &src.rasters.back();
}

}  // namespace engine
