#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/CoveredItems.h"
#include "engine/render/FrameChange.h"
#include "engine/render/RasterDiskCache.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/sdl/BlendCopy.h"
#include "engine/render/sdl/BlendFill.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/GlxPartialPresent.h"
#include "engine/render/sdl/ImageFiles.h"
#include "engine/render/sdl/RasterPart.h"
#include "engine/render/sdl/SpriteCache.h"
#include "engine/render/sdl/StretchCopy.h"
#include "engine/render/sdl/TextCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// ---------------------------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------------------------

namespace {

// Rasters and texts just dropped leave free space inside the allocator's heaps (the pieces below
// its mapping threshold, and the driver's copies of them); handed back to the system, it no longer
// counts towards what the game holds while the next scene's pictures are made.
void giveFreedMemoryBack() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

namespace {

constexpr int kMaxOffscreenSide = 16384;
constexpr uint64_t kSweepEveryFrames = 60;

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); }
SDL_Color toSdl(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

std::string sdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// What decides the renderer on this machine: its video driver and its GPU devices. A new GPU or
// driver gives a new key, so the probe runs again.
std::string machineKey() {
  std::vector<std::string> devices;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/dev/dri", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    devices.push_back(it->path().filename().string());
  std::sort(devices.begin(), devices.end());
  const char* video = SDL_GetCurrentVideoDriver();
  std::string key = std::string("video=") + (video ? video : "") + " dri=";
  for (auto& d : devices) key += d + ",";
  return key;
}

}  // namespace

// The record is two lines: the machine key and the OpenGL renderer string found with it.
bool SdlRenderer::probeRecordSaysCpuGl(const std::string& record) {
  std::ifstream in(record);
  std::string key, gl;
  return std::getline(in, key) && std::getline(in, gl) && key == machineKey() && isSoftwareGl(gl);
}

void SdlRenderer::recordProbe(const std::string& record, const std::string& gl) {
  const std::string machine = machineKey();
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(record).parent_path(), ec);
  const std::string temp = record + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << machine << "\n" << gl << "\n";
    if (!out.flush()) return;
  }
  std::filesystem::rename(temp, record, ec);
}

namespace {

// The OpenGL renderer string of the context SDL's GL renderer made current; "" when not GL.
std::string glRendererName(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return "";
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

std::string SdlRenderer::probeGlHere() {
  SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  std::string gl = renderer ? glRendererName(renderer) : "";
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  return gl;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, const Options& options,
                                                          std::string* error) {
  if (!window) {
    if (error) *error = "cannot create a renderer: no window";
    return nullptr;
  }
  SDL_Renderer* renderer = nullptr;
  Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool playerChose = asked && *asked;
  // SDL would otherwise present the software renderer's window surface through an OpenGL
  // texture (here drawn on the CPU again): a whole second pass per frame. Set before the window
  // surface exists, whoever picked software.
  auto plainWindowSurface = [] {
    if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION)) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  };
  if (playerChose && SDL_strcasecmp(asked, "software") == 0) plainWindowSurface();
  // A machine where OpenGL was found to draw on the CPU is remembered: probing again would load
  // OpenGL for nothing, and its libraries stay resident for the whole run.
  const bool knownCpuGl = !playerChose && !options.probeRecord.empty() && probeRecordSaysCpuGl(options.probeRecord);
  if (knownCpuGl) Log::info("renderer: OpenGL draws on the CPU here (remembered); using the software renderer");
  // The first start asks elsewhere, so OpenGL is loaded here only when it is worth keeping.
  bool cpuGl = knownCpuGl;
  if (options.allowAccelerated && !knownCpuGl && !playerChose && options.probeElsewhere) {
    const std::string gl = options.probeElsewhere();
    if (!gl.empty() && !options.probeRecord.empty()) recordProbe(options.probeRecord, gl);
    cpuGl = isSoftwareGl(gl);
    if (cpuGl)
      Log::info("renderer: OpenGL draws on the CPU here (" + gl +
                "); using the software renderer"
                " (SDL_RENDER_DRIVER=opengl keeps OpenGL)");
  }
  if (options.allowAccelerated && !cpuGl) {
    // The 2D renderer never tests depth: no depth buffer beside the window's colour buffers
    // (SDL asks for one by default; llvmpipe keeps it in memory, 2 bytes a pixel).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!renderer) Log::warn(sdlError("no accelerated renderer, drawing in software"));
  }
  if (renderer && !playerChose) {
    std::string gl = glRendererName(renderer);
    if (!options.probeRecord.empty()) recordProbe(options.probeRecord, gl);
    if (isSoftwareGl(gl)) {
      Log::info("renderer: OpenGL draws on the CPU here (" + gl +
                "); using the software renderer"
                " (SDL_RENDER_DRIVER=opengl keeps OpenGL)");
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  if (!renderer) plainWindowSurface();
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
  if (!renderer && vsync) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    if (error) *error = sdlError("cannot create a renderer for the window");
    return nullptr;
  }
  std::unique_ptr<SdlRenderer> self(new SdlRenderer());
  if (!self->setUp(renderer, options, error)) return nullptr;
  const char* kept = self->presentsInPart()   ? ", frame kept in the back buffer"
                     : self->useFrameTexture_ ? ", frame kept in a texture"
                                              : "";
  Log::info("renderer: " + self->backendName() + (self->accelerated() ? ", accelerated" : "") + kept);
  return self;
}

bool SdlRenderer::isSoftwareGl(const std::string& glRenderer) {
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
    if (glRenderer.find(cpu) != std::string::npos) return true;
  return false;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int w, int h, const Options& options, std::string* error) {
  std::unique_ptr<SdlRenderer> self(new SdlRenderer());
  if (!self->resizeOffscreen(w, h, error)) return nullptr;
  if (!self->setUp(nullptr, options, error)) return nullptr;
  return self;
}

bool SdlRenderer::resizeOffscreen(int w, int h, std::string* error) {
  if (renderer_ && !surface_) {
    if (error) *error = "a windowed renderer follows its window's size";
    return false;
  }
  if (w < 1 || h < 1 || w > kMaxOffscreenSide || h > kMaxOffscreenSide) {
    if (error)
      *error = "off-screen size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1.." +
               std::to_string(kMaxOffscreenSide);
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    if (error) *error = sdlError("cannot create the off-screen renderer");
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  // The caches hold textures of the old renderer: they go first and are made again.
  if (sprites_) rasterisationsBefore_ += sprites_->rasterisations();
  if (texts_) textRendersBefore_ += texts_->renders();
  texts_.reset();
  sprites_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = renderer;
  surface_ = surface;
  software_ = renderer_ && !accelerated();
  outputW_ = w;
  outputH_ = h;
  clipOn_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (fonts_) {
    sprites_ = std::make_unique<SpriteCache>(renderer_, options_.resourcesRoot, options_.rasterStep,
                                             options_.spriteBytes, workers_.get(), disk_);
    sprites_->setCropMargins(options_.cropRasters && accelerated());
    texts_ = std::make_unique<TextCache>(renderer_, *fonts_, options_.textBytes);
  }
  return true;
}

bool SdlRenderer::setUp(SDL_Renderer* renderer, const Options& options, std::string* error) {
  options_ = options;
  options_.rasterStep = std::max(options_.rasterStep, 1);
  options_.keepFrames = std::max(options_.keepFrames, 1);
  if (renderer) renderer_ = renderer;
  software_ = renderer_ && !accelerated();  // in a window too: the copies into its surface are ours
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  fonts_ = std::make_unique<FontLibrary>();
  if (!fonts_->init(error)) return false;
  IMG_Init(IMG_INIT_PNG);
#ifdef __EMSCRIPTEN__
  options_.rasterWorkers = 0;  // no threads in the browser
#endif
  const int workers = options_.rasterWorkers < 0 ? RasterWorkers::defaultCount() : options_.rasterWorkers;
  if (workers > 0) workers_ = std::make_unique<RasterWorkers>(workers);
  if (!options_.rasterCache.empty()) disk_ = std::make_shared<RasterDiskCache>(options_.rasterCache);
  sprites_ = std::make_unique<SpriteCache>(renderer_, options_.resourcesRoot, options_.rasterStep, options_.spriteBytes,
                                           workers_.get(), disk_);
  sprites_->setCropMargins(options_.cropRasters && accelerated());
  texts_ = std::make_unique<TextCache>(renderer_, *fonts_, options_.textBytes);
#ifndef __EMSCRIPTEN__
  // The browser's canvas is composited whole every frame whatever is drawn: there the frame goes
  // straight to it, as it always has.
  if (options_.keepFrame && !surface_ && accelerated()) {
    if (options_.partialPresent) glx_ = GlxPartialPresent::create(SDL_RenderGetWindow(renderer_));
    useFrameTexture_ = !glx_ && SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  }
#endif
  Vec2 size = outputSize();
  outputW_ = static_cast<int>(size.x);
  outputH_ = static_cast<int>(size.y);
  return true;
}

SdlRenderer::~SdlRenderer() {
  if (frame_) SDL_DestroyTexture(frame_);
  texts_.reset();
  sprites_.reset();
  workers_.reset();  // posted disk writes are finished first
  fonts_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::string SdlRenderer::backendName() const {
  SDL_RendererInfo info{};
  if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "none";
  return info.name;
}

bool SdlRenderer::accelerated() const {
  SDL_RendererInfo info{};
  return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
}

// ---------------------------------------------------------------------------------------------
// Frames
// ---------------------------------------------------------------------------------------------

Vec2 SdlRenderer::outputSize() const {
  if (surface_) return {static_cast<float>(surface_->w), static_cast<float>(surface_->h)};
  int w = 0, h = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::beginFrame(Color clear, const Rect* damage) {
  Vec2 size = outputSize();
  outputW_ = static_cast<int>(size.x);
  outputH_ = static_cast<int>(size.y);
  sprites_->markFrame();
  texts_->markFrame();
  // The same screen's sprites take more bytes on a larger screen: the bound grows with the
  // output beyond 1280×720 (at most threefold), so a phone's screen does not make its rasters
  // again every frame.
  const double area = static_cast<double>(outputW_) * outputH_ / (1280.0 * 720.0);
  sprites_->setMaxBytes(static_cast<size_t>(static_cast<double>(options_.spriteBytes) * std::clamp(area, 1.0, 3.0)));
  damageOn_ = false;
  // Drawing into the kept texture: damage only applies once it holds a frame of this size.
  drawingToFrame_ = useFrameTexture_ && targetFrameTexture();
  if (glx_) {
    if (heldW_ != outputW_ || heldH_ != outputH_) frameHeld_ = false;  // a new size: undefined
    glxSizeSure_ = swappedW_ == outputW_ && swappedH_ == outputH_ && windowW_ == outputW_ && windowH_ == outputH_;
  }
  const bool kept = surface_ || !accelerated() || (drawingToFrame_ && frameHeld_) ||
                    (glx_ && frameHeld_ && glxSizeSure_);
  if (damage && kept) {
    int x0 = std::max(static_cast<int>(std::floor(damage->x)), 0);
    int y0 = std::max(static_cast<int>(std::floor(damage->y)), 0);
    int x1 = std::min(static_cast<int>(std::ceil(damage->xMax())), outputW_);
    int y1 = std::min(static_cast<int>(std::ceil(damage->yMax())), outputH_);
    damage_ = {x0, outputH_ - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
    damageOn_ = true;
  }
  SDL_Color c = toSdl(clear);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  if (damageOn_) {
    // Only the damage is cleared and drawn again; the rest of the surface is last frame's.
    SDL_RenderSetClipRect(renderer_, &damage_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &damage_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
  }
  clipOn_ = damageOn_;
  clipIsItems_ = false;
  lastClear_ = clear;
  lastCount_ = 0;
}

bool SdlRenderer::keepsFrame() const { return surface_ || !accelerated() || useFrameTexture_ || glx_; }

bool SdlRenderer::targetFrameTexture() {
  int w = 0, h = 0;
  if (frame_ && (SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h) != 0 || w != outputW_ || h != outputH_)) {
    SDL_DestroyTexture(frame_);
    frame_ = nullptr;
  }
  if (!frame_) {
    frameHeld_ = false;
    if (outputW_ < 1 || outputH_ < 1) return false;  // nothing to keep yet (a window of no size)
    frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outputW_, outputH_);
    if (frame_) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);  // copied pixel for pixel
  }
  if (frame_ && SDL_SetRenderTarget(renderer_, frame_) == 0) return true;
  Log::warn(sdlError("cannot keep the frame in a texture, drawing whole frames"));
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = nullptr;
  frameHeld_ = false;
  useFrameTexture_ = false;
  return false;
}

Rect SdlRenderer::drawnBounds(const DrawItem& item) {
  auto widened = [](Rect r, float by) { return Rect{r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by}; };
  switch (item.kind) {
    case DrawKind::Line: return widened(item.bounds(), std::max(item.widthPx, 1.0f) * 0.5f + 1);
    // A raster rounds its sides up to the step and is drawn centred.
    case DrawKind::Image: return widened(item.bounds(), static_cast<float>(options_.rasterStep));
    case DrawKind::Text: break;
  }
  Rect r = item.bounds();
  float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
  forEachTextLine(item, [&](SDL_Texture*, const Vec2 quad[4], float) {
    for (int i = 0; i < 4; ++i) {
      x0 = std::min(x0, quad[i].x), x1 = std::max(x1, quad[i].x);
      y0 = std::min(y0, quad[i].y), y1 = std::max(y1, quad[i].y);
    }
  });
  return widened({x0, y0, x1 - x0, y1 - y0}, 1);
}

// An upright, unsquashed text is drawn line by line as 1:1 copies of the whole line's texture,
// each cut at its shown width from a whole-pixel origin: typed on, its pixels change only from
// where each line's shown part ended to where it ends now. Any other text may be resampled.
std::optional<Rect> SdlRenderer::typedBounds(const DrawItem& before, const DrawItem& after) {
  const DrawItem& item = after;
  const bool upright = item.squash.x == 1 && item.squash.y == 1 && item.corners[1].y == item.corners[0].y &&
                       item.corners[3].x == item.corners[0].x && item.corners[1].x > item.corners[0].x &&
                       item.corners[3].y > item.corners[0].y;
  if (!upright || !typedOnly(before, after)) return std::nullopt;
  const bool grew = after.text.size() > before.text.size();
  typedLines_.clear();
  forEachTextLine(grew ? before : after, [&](SDL_Texture*, const Vec2 quad[4], float) {
    typedLines_.emplace_back(quad[0], quad[1].x - quad[0].x);
  });
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  forEachTextLine(grew ? after : before, [&](SDL_Texture*, const Vec2 quad[4], float) {
    float from = quad[0].x;  // shown already up to here
    for (const auto& [origin, width] : typedLines_)
      if (origin.x == quad[0].x && origin.y == quad[0].y) from = quad[0].x + width;
    if (from >= quad[1].x) return;
    x0 = std::min(x0, from), x1 = std::max(x1, quad[1].x);
    y0 = std::min(y0, quad[0].y), y1 = std::max(y1, quad[3].y);
  });
  if (!(x1 > x0)) return Rect{};  // nothing shown differs
  return Rect{x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2};
}

void SdlRenderer::draw(const DrawList& list) {
  for (const DrawItem& item : list.items) {
    switch (item.kind) {
      case DrawKind::Image: ++stats_.images; break;
      case DrawKind::Text: ++stats_.texts; break;
      case DrawKind::Line: ++stats_.lines; break;
    }
  }
  if (!surface_ && !drawingToFrame_) {
    // Copy-assigning into existing items reuses their strings' storage.
    size_t needed = lastCount_ + list.items.size();
    if (lastItems_.size() < needed) lastItems_.resize(needed);
    std::copy(list.items.begin(), list.items.end(), lastItems_.begin() + static_cast<std::ptrdiff_t>(lastCount_));
    lastCount_ = needed;
  }
  // Every raster the frame lacks is started first, so they are made side by side on the workers.
  if (workers_) requestRasters(list);
  // What a cover hides is not drawn: it is made ready for when the cover goes (CoveredItems.h).
  const size_t first = firstShownItem(list);
  if (first > 0 || !list.ahead.empty()) makeAhead(list, first);
  drawItems(list.items.data() + first, list.items.size() - first);
}

bool SdlRenderer::prepare(const DrawList& list) {
  sprites_->markAsk();
  return requestRasters(list);
}

bool SdlRenderer::requestRasters(const DrawList& list) {
  bool ready = true;
  const size_t first = firstShownItem(list);
  for (size_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (item.kind != DrawKind::Image || item.sprite.empty()) continue;
    Vec2 quad[4];
    spriteQuad(item, quad);
    const float w = (quad[1] - quad[0]).length(), h = (quad[3] - quad[0]).length();
    if (i < first)
      sprites_->prefetch(item.sprite, w, h, spriteScale_);  // hidden: made behind the shown ones
    else
      ready = sprites_->request(item.sprite, w, h, spriteScale_) && ready;
  }
  prefetchAhead(list);
  return ready;
}

void SdlRenderer::prefetchAhead(const DrawList& list) {
  for (const DrawItem& item : list.ahead) {
    if (item.kind != DrawKind::Image || item.sprite.empty()) continue;
    Vec2 quad[4];
    spriteQuad(item, quad);
    sprites_->prefetch(item.sprite, (quad[1] - quad[0]).length(), (quad[3] - quad[0]).length(), spriteScale_);
  }
}

void SdlRenderer::makeReady(const DrawList& list) {
  if (!workers_) return;
  const size_t first = firstShownItem(list);
  for (size_t i = 0; i < first; ++i) {
    const DrawItem& item = list.items[i];
    if (item.kind != DrawKind::Image || item.sprite.empty()) continue;
    Vec2 quad[4];
    spriteQuad(item, quad);
    sprites_->prefetch(item.sprite, (quad[1] - quad[0]).length(), (quad[3] - quad[0]).length(), spriteScale_);
  }
  prefetchAhead(list);
  if (first > 0 || !list.ahead.empty()) makeAhead(list, first);
}

void SdlRenderer::makeAhead(const DrawList& list, size_t hidden) {
  if (!workers_) return;  // everything would be made on this thread: left for when it shows
  // Rasters finished on the workers become textures a few at a time, and hidden texts are
  // rendered a few a frame, so the frames showing the cover stay as quick as they were.
  sprites_->adoptFinished(kAheadBytesPerFrame);
  const uint64_t rendered = texts_->renders();
  auto render = [&](const DrawItem& item) {
    if (item.kind == DrawKind::Text && texts_->renders() - rendered < kAheadTextsPerFrame)
      forEachTextLine(item, [](SDL_Texture*, const Vec2*, float) {});
  };
  for (size_t i = 0; i < hidden; ++i) render(list.items[i]);
  for (const DrawItem& item : list.ahead) render(item);
}

void SdlRenderer::spriteQuad(const DrawItem& item, Vec2 quad[4]) {
  for (int i = 0; i < 4; ++i) quad[i] = item.corners[i];
  if (item.preserveAspect)
    if (auto natural = sprites_->naturalSize(item.sprite)) ui::fitToAspect(item, natural->x, natural->y, quad);
}

void SdlRenderer::endFrame() {
  // In a window the software renderer draws into the window's surface: a frame that redrew only
  // its damage shows only that part, instead of copying the whole frame to the display again.
  partialPresent_ = false;
  if (surface_) {
    SDL_RenderFlush(renderer_);
  } else if (glx_) {
    // The back buffer is never swapped, so it keeps the frame; the window gets what changed. Such
    // a present does not wait for the display.
    SDL_RenderFlush(renderer_);
    glx_->windowSize(&windowW_, &windowH_);
    if (glxSizeSure_ && windowW_ == outputW_ && windowH_ == outputH_) {
      const SDL_Rect whole{0, 0, outputW_, outputH_};
      glx_->show(damageOn_ ? damage_ : whole, outputH_);
      partialPresent_ = true;
      frameHeld_ = true;
      heldW_ = outputW_, heldH_ = outputH_;
    } else {
      SDL_RenderPresent(renderer_);  // the driver looks at the window's size again
      frameHeld_ = false;
      swappedW_ = outputW_, swappedH_ = outputH_;
    }
  } else if (drawingToFrame_) {
    // The kept frame goes to the window whole: the back buffer holds nothing after a present.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(frame_, 255, 255, 255);
    SDL_SetTextureAlphaMod(frame_, 255);
    SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    frameHeld_ = true;
    drawingToFrame_ = false;
  } else {
    SDL_Window* window = damageOn_ && damage_.w > 0 && damage_.h > 0 ? SDL_RenderGetWindow(renderer_) : nullptr;
    if (window) {
      SDL_RenderFlush(renderer_);
      partialPresent_ = SDL_UpdateWindowSurfaceRects(window, &damage_, 1) == 0;
    }
    if (!partialPresent_) SDL_RenderPresent(renderer_);
  }
  ++stats_.frames;
  sweepCaches();
}

void SdlRenderer::sweepCaches() {
  // Two frames after a screen change, what neither drew belonged to the old screen.
  const bool switched = releaseAfterFrame_ && stats_.frames >= releaseAfterFrame_;
  if (!switched && stats_.frames % kSweepEveryFrames != 0) return;
  const uint64_t unusedFor = switched ? 1 : static_cast<uint64_t>(options_.keepFrames);
  if (switched) releaseAfterFrame_ = 0;
  const size_t held = sprites_->bytes() + texts_->bytes();
  sprites_->releaseOlderThan(unusedFor);
  texts_->releaseOlderThan(unusedFor);
  if (sprites_->bytes() + texts_->bytes() < held) giveFreedMemoryBack();
}

void SdlRenderer::releaseUnused() {
  sprites_->releaseUnused();
  texts_->releaseOlderThan(1);
}

void SdlRenderer::screenChanging() { releaseAfterFrame_ = stats_.frames + 2; }

RenderStats SdlRenderer::stats() const {
  RenderStats s = stats_;
  s.rasterisations = rasterisationsBefore_ + sprites_->rasterisations();
  s.textRenders = textRendersBefore_ + texts_->renders();
  s.cachedSprites = sprites_->size();
  s.cachedTexts = texts_->size();
  s.spriteBytes = sprites_->bytes();
  s.textBytes = texts_->bytes();
  return s;
}

bool SdlRenderer::lastPresentWaited() const { return vsync() && !partialPresent_; }

bool SdlRenderer::vsync() const {
  SDL_RendererInfo info{};
  return !surface_ && renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
         (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

bool SdlRenderer::saveScreenshot(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot save screenshot " + path + ": " + why;
    return false;
  };
  if (surface_) {
    SDL_RenderFlush(renderer_);
    std::string why;
    return writePngFile(surface_, path, &why) || fail(why);
  }
  if ((frame_ || glx_) && frameHeld_) {
    // The kept texture, or the back buffer presented in part, is what the window shows.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, outputW_, outputH_, 32, SDL_PIXELFORMAT_ARGB8888);
    bool read = shot && (!frame_ || SDL_SetRenderTarget(renderer_, frame_) == 0) &&
                SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
    std::string why = read ? "" : SDL_GetError();
    bool saved = read && writePngFile(shot, path, &why);
    if (shot) SDL_FreeSurface(shot);
    return saved || fail(why);
  }
  // A presented frame cannot be read back reliably: draw it again into a texture.
  if (!SDL_RenderTargetSupported(renderer_)) return fail("this renderer cannot draw into a texture");
  int w = outputW_, h = outputH_;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return fail(SDL_GetError());
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool read = false;
  if (shot && SDL_SetRenderTarget(renderer_, target) == 0) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    damageOn_ = false;  // the whole frame, whatever the last one redrew
    SDL_Color c = toSdl(lastClear_);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    drawItems(lastItems_.data(), lastCount_);
    read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
  }
  std::string why = read ? "" : SDL_GetError();
  SDL_DestroyTexture(target);
  bool saved = read && writePngFile(shot, path, &why);
  if (shot) SDL_FreeSurface(shot);
  return saved || fail(why);
}

// ---------------------------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------------------------

void SdlRenderer::drawItems(const DrawItem* items, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const DrawItem& item = items[i];
    if (damageOn_ && missesDamage(item)) continue;
    if (!applyClip(item)) continue;
    switch (item.kind) {
      case DrawKind::Image: drawImage(item); break;
      case DrawKind::Text: drawText(item); break;
      case DrawKind::Line: drawLine(item); break;
    }
  }
}

// An item wholly outside the damage would be clipped away pixel by pixel, but on an accelerated
// renderer it still costs a draw call, its vertices and its binning in the driver (27 of the
// idle menu's 30 draws a frame).
bool SdlRenderer::missesDamage(const DrawItem& item) {
  const Rect b = drawnBounds(item);
  if (!std::isfinite(b.x + b.y + b.w + b.h)) return false;
  const float x0 = static_cast<float>(damage_.x), x1 = static_cast<float>(damage_.x + damage_.w);
  const float y0 = flipY(static_cast<float>(damage_.y + damage_.h)), y1 = flipY(static_cast<float>(damage_.y));
  return b.xMax() <= x0 || b.x >= x1 || b.yMax() <= y0 || b.y >= y1;
}

bool SdlRenderer::applyClip(const DrawItem& item) {
  if (!item.clipped) {
    if (damageOn_) {
      if (!clipOn_ || clipIsItems_) SDL_RenderSetClipRect(renderer_, &damage_);
      clipOn_ = true;
      clipIsItems_ = false;
      return true;
    }
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return true;
  }
  auto px = [](float v) { return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))) : 0; };
  int x0 = std::max(px(item.clip.x), 0), x1 = std::min(px(item.clip.xMax()), outputW_);
  int y0 = std::max(px(item.clip.y), 0), y1 = std::min(px(item.clip.yMax()), outputH_);
  if (x1 <= x0 || y1 <= y0) return false;  // nothing of it can show
  SDL_Rect r{x0, outputH_ - y1, x1 - x0, y1 - y0};
  if (damageOn_ && !SDL_IntersectRect(&r, &damage_, &r)) return false;
  SDL_RenderSetClipRect(renderer_, &r);
  clipOn_ = true;
  clipIsItems_ = true;
  return true;
}

void SdlRenderer::drawQuad(SDL_Texture* texture, const Vec2 quad[4], Color color, Vec2 pixels, bool opaque,
                           float shownU, const SpriteCache::Part* part) {
  Vec2 e1 = quad[1] - quad[0], e2 = quad[3] - quad[0];
  float w = e1.length(), h = e2.length();
  if (!(w > 1e-4f) || !(h > 1e-4f) || !std::isfinite(w + h)) return;
  SDL_Color c = toSdl(color);
  // An unmirrored rectangle: a plain (possibly rotated) copy.
  bool rectangle = std::fabs(dot(e1, e2)) < 1e-3f * w * h && cross(e1, e2) > 0 &&
                   (quad[0] + e1 + e2 - quad[2]).length() < 0.5f;
  if (rectangle) {
    float angle = std::atan2(e1.y, e1.x) / kDegToRad;
    Vec2 mid = (quad[0] + quad[2]) * 0.5f;
    SDL_FRect dst{mid.x - w * 0.5f, flipY(mid.y) - h * 0.5f, w, h};
    bool upright = std::fabs(angle) < 0.01f;
    if (texture) {
      SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(texture, c.a);
      // A blend per pixel is most of a full-screen backdrop's cost in software (a turned copy
      // has transparent corners of its own, so it always blends).
      SDL_SetTextureBlendMode(texture, opaque && upright && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      // A scaled, blended copy costs the software renderer several times a plain one; a raster
      // made for this size (rounded up to the step) is drawn at its own size, centred.
      float step = static_cast<float>(options_.rasterStep);
      if (upright && pixels.x > 0 && std::fabs(pixels.x - w) < step && std::fabs(pixels.y - h) < step) {
        SDL_Rect exact{static_cast<int>(std::lround(mid.x - pixels.x * 0.5f)),
                       static_cast<int>(std::lround(flipY(mid.y) - pixels.y * 0.5f)), static_cast<int>(pixels.x),
                       static_cast<int>(pixels.y)};
        if (part) exact = {exact.x + part->x, exact.y + part->y, part->w, part->h};
        copyUnscaled(texture, nullptr, exact);
      } else {
        SDL_Rect shownPart{0, 0, 0, 0};
        if (shownU < 1) {
          SDL_QueryTexture(texture, nullptr, nullptr, &shownPart.w, &shownPart.h);
          shownPart.w = std::max(1, static_cast<int>(std::lround(shownU * static_cast<float>(shownPart.w))));
        }
        const SDL_Rect* src = shownU < 1 ? &shownPart : nullptr;
        // A cropped raster's part goes where it lies in the whole, turned about the whole's centre.
        const SDL_FRect to = part ? partOfRect(dst, pixels, *part) : dst;
        const SDL_FPoint centre{dst.x + dst.w * 0.5f - to.x, dst.y + dst.h * 0.5f - to.y};
        if (upright) {
          if (!src && stretchInSoftware(texture, to)) return;
          SDL_RenderCopyF(renderer_, texture, src, &to);
        } else {
          SDL_RenderCopyExF(renderer_, texture, src, &to, -angle, part ? &centre : nullptr, SDL_FLIP_NONE);
        }
      }
      return;
    }
    if (upright) {
      // An opaque fill needs no blending: the software renderer then fills rows at memory speed
      // (a full-screen backdrop otherwise costs a blend per pixel).
      if (c.a < 255 && blendFillInSoftware(dst, c)) return;
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(renderer_, &dst);
      if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    }
  }
  static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
  Vec2 partQuad[4];
  if (part) partOfQuad(quad, pixels, *part, partQuad);
  const Vec2* corners = part ? partQuad : quad;
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{corners[i].x, flipY(corners[i].y)}, c, {kU[i] * shownU, 1 - kV[i]}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

template <typename Fn>
bool SdlRenderer::drawInSoftware(Fn&& draw) {
  // Drawing into a texture (a windowed screenshot), SDL's target is not the window's surface.
  if (!software_ || SDL_GetRenderTarget(renderer_)) return false;
  // What SDL has queued goes first, so the layers stay in order.
  SDL_RenderFlush(renderer_);
  SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
  SDL_Surface* target = surface_ ? surface_ : window ? SDL_GetWindowSurface(window) : nullptr;
  if (!target) return false;
  SDL_Rect clip, kept;
  SDL_GetClipRect(target, &kept);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_);
  if (clipped) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_SetClipRect(target, clipped ? &clip : nullptr);
  const bool done = draw(target);
  SDL_SetClipRect(target, &kept);
  return done;
}

bool SdlRenderer::blendFillInSoftware(const SDL_FRect& dst, SDL_Color c) {
  // The rectangle as SDL's software fill makes it whole: truncated, at least a pixel.
  const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  const SDL_Rect rect{whole(dst.x), whole(dst.y), std::max(whole(dst.w), 1), std::max(whole(dst.h), 1)};
  return drawInSoftware([&](SDL_Surface* target) { return blendFill(target, rect, c); });
}

bool SdlRenderer::stretchInSoftware(SDL_Texture* texture, const SDL_FRect& dst) {
  // The place as SDL's software copy makes it whole: truncated.
  const auto whole = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  const SDL_Rect rect{whole(dst.x), whole(dst.y), whole(dst.w), whole(dst.h)};
  return drawInSoftware([&](SDL_Surface* target) { return stretchCopyTexture(target, texture, rect); });
}

void SdlRenderer::copyUnscaled(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst) {
  SDL_Rect whole{0, 0, 0, 0};
  if (!src) SDL_QueryTexture(texture, nullptr, nullptr, &whole.w, &whole.h);
  const SDL_Rect& from = src ? *src : whole;
  if (from.w == dst.w && from.h == dst.h && drawInSoftware([&](SDL_Surface* target) {
        return blendCopyTexture(target, texture, from, dst.x, dst.y) ||
               (!src && stretchCopyTexture(target, texture, dst));  // tinted
      }))
    return;
  SDL_RenderCopy(renderer_, texture, src, &dst);
}

void SdlRenderer::drawImage(const DrawItem& item) {
  Vec2 quad[4] = {item.corners[0], item.corners[1], item.corners[2], item.corners[3]};
  SDL_Texture* texture = nullptr;
  Vec2 pixels;
  bool opaque = false;
  const SpriteCache::Part* part = nullptr;
  if (!item.sprite.empty()) {
    spriteQuad(item, quad);
    // A lower quality rasterises with less detail, at the drawn size all the same.
    const SpriteCache::Raster* raster = sprites_->get(item.sprite, (quad[1] - quad[0]).length(),
                                                      (quad[3] - quad[0]).length(), spriteScale_);
    if (!raster) return;  // missing or broken: the cache has said why, once
    texture = raster->texture;
    pixels = {static_cast<float>(raster->w), static_cast<float>(raster->h)};
    opaque = raster->opaque;
    if (raster->cropped()) part = &raster->part;
  }
  if (item.fillMethod == FillMethod::None) {
    drawQuad(texture, quad, item.color, pixels, opaque, 1, part);
    return;
  }
  if (texture && drawFilledPart(item, texture, quad, pixels, opaque, part)) return;
  std::vector<FillVertex>* shown = &fillScratch_;
  ui::fillTriangles(item, quad, fillScratch_);
  if (part) {
    trianglesOverPart(fillScratch_, pixels, *part, partScratch_);
    shown = &partScratch_;
  }
  const std::vector<FillVertex>& triangles = *shown;
  if (triangles.size() < 3) return;
  SDL_Color c = toSdl(item.color);
  std::vector<SDL_Vertex>& vertices = vertexScratch_;
  vertices.clear();
  for (const FillVertex& f : triangles)
    vertices.push_back(SDL_Vertex{{f.position.x, flipY(f.position.y)}, c, {f.uv.x, 1 - f.uv.y}});
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  int count = static_cast<int>(vertices.size() / 3 * 3);
  SDL_RenderGeometry(renderer_, texture, vertices.data(), count, nullptr, 0);
}

// The software renderer draws textured triangles at many times the cost of a copy (a large
// incision being cut open cost 30 ms a frame at 2400×1080). A straight fill of an upright raster
// made for its size shows a band of it: that band is copied pixel for pixel, where the whole
// raster would be, so a full fill looks the same as no fill.
bool SdlRenderer::drawFilledPart(const DrawItem& item, SDL_Texture* texture, const Vec2 quad[4], Vec2 pixels,
                                 bool opaque, const SpriteCache::Part* part) {
  if (item.fillMethod != FillMethod::Horizontal && item.fillMethod != FillMethod::Vertical) return false;
  const float step = static_cast<float>(options_.rasterStep);
  const float w = quad[1].x - quad[0].x, h = quad[3].y - quad[0].y;
  auto near = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  const bool upright = near(quad[1].y, quad[0].y) && near(quad[3].x, quad[0].x) && near(quad[2].x, quad[1].x) &&
                       near(quad[2].y, quad[3].y) && w > 0 && h > 0;
  if (!upright || !(pixels.x > 0) || std::fabs(pixels.x - w) >= step || std::fabs(pixels.y - h) >= step) return false;
  const float f = std::isfinite(item.fillAmount) ? clamp01(item.fillAmount) : 1;
  if (!(f > 0)) return true;
  const bool fromEnd = std::clamp(item.fillOrigin, 0, 3) == 1;  // right, or top
  // The shown band in SDL coordinates (y down), cut where the triangles' pixel centres would be.
  const float left = quad[0].x, top = flipY(quad[3].y);
  float x0 = left, x1 = left + w, y0 = top, y1 = top + h;
  if (item.fillMethod == FillMethod::Horizontal) {
    if (fromEnd)
      x0 = left + (1 - f) * w;
    else
      x1 = left + f * w;
  } else if (fromEnd) {
    y1 = top + f * h;  // the top band
  } else {
    y0 = top + (1 - f) * h;
  }
  const Vec2 mid = (quad[0] + quad[2]) * 0.5f;
  SDL_Rect whole{static_cast<int>(std::lround(mid.x - pixels.x * 0.5f)),
                 static_cast<int>(std::lround(flipY(mid.y) - pixels.y * 0.5f)), static_cast<int>(pixels.x),
                 static_cast<int>(pixels.y)};
  if (part) whole = {whole.x + part->x, whole.y + part->y, part->w, part->h};  // where the texture's pixels go
  const int cx0 = std::max(static_cast<int>(std::lround(x0)), whole.x);
  const int cx1 = std::min(static_cast<int>(std::lround(x1)), whole.x + whole.w);
  const int cy0 = std::max(static_cast<int>(std::lround(y0)), whole.y);
  const int cy1 = std::min(static_cast<int>(std::lround(y1)), whole.y + whole.h);
  if (cx1 <= cx0 || cy1 <= cy0) return true;
  const SDL_Rect dst{cx0, cy0, cx1 - cx0, cy1 - cy0};
  const SDL_Rect src{cx0 - whole.x, cy0 - whole.y, dst.w, dst.h};
  const SDL_Color c = toSdl(item.color);
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  copyUnscaled(texture, &src, dst);
  return true;
}

template <typename Fn>
void SdlRenderer::forEachTextLine(const DrawItem& item, Fn&& fn) {
  if (item.text.empty() || !(item.fontSizePx > 0) || !std::isfinite(item.fontSizePx)) return;
  if (!(item.squash.x > 0) || !(item.squash.y > 0)) return;  // edge-on
  // Laid out at the unturned size; the glyphs are squashed along the rect's axes below.
  float w = item.width() / item.squash.x, h = item.height() / item.squash.y;
  // A text being typed is laid out whole and shown up to what is typed (`shown` bytes).
  const bool typing = !item.typingTowards.empty() && item.text.size() < item.typingTowards.size() &&
                      item.typingTowards.compare(0, item.text.size(), item.text) == 0;
  const size_t shown = typing ? item.text.size() : std::string::npos;
  TextCache::Key& key = textKey_;  // its strings' storage kept from item to item
  key.text = typing ? item.typingTowards : item.text;
  key.font = item.font;
  key.style = item.fontStyle;
  key.sizePx = static_cast<int>(std::lround(std::min(item.fontSizePx, 512.0f)));
  key.wrapWidth = item.wrap && w >= 1 && std::isfinite(w) ? static_cast<int>(std::lround(std::min(w, 1e5f))) : 0;
  const TextCache::Block* block = texts_->get(key);
  if (!block) return;

  // The rect's own axes (unit length times the squash), from its corners or, when it has no size, its rotation.
  float r = item.rotationDeg * kDegToRad;
  Vec2 ux = w > 1e-4f ? (item.corners[1] - item.corners[0]) * (1 / w) : Vec2{std::cos(r), std::sin(r)} * item.squash.x;
  Vec2 uy = h > 1e-4f ? (item.corners[3] - item.corners[0]) * (1 / h) : Vec2{-std::sin(r), std::cos(r)} * item.squash.y;
  bool upright = std::fabs(ux.x - 1) < 1e-4f && std::fabs(uy.y - 1) < 1e-4f;

  int anchor = static_cast<int>(item.alignment);
  int row = anchor / 3, column = anchor % 3;  // row 0 upper, column 0 left
  float advance = static_cast<float>(block->lineSkip) * item.lineSpacing;
  float blockH = advance * static_cast<float>(block->lines.size() - 1) + static_cast<float>(block->lineHeight);
  float top = row == 0 ? h : row == 1 ? (h + blockH) * 0.5f : blockH;
  for (size_t i = 0; i < block->lines.size(); ++i) {
    const TextCache::Line& line = block->lines[i];
    if (!line.texture || line.start >= shown) continue;
    float lw = static_cast<float>(line.w), lh = static_cast<float>(line.h);
    float shownW = lw;
    if (shown < line.start + line.text.size())
      shownW = std::min(lw, static_cast<float>(
                                texts_->measure(key, std::string_view(line.text).substr(0, shown - line.start))));
    if (!(shownW > 0)) continue;
    float x = column == 0 ? 0 : column == 1 ? (w - lw) * 0.5f : w - lw;
    float y = top - advance * static_cast<float>(i) - lh;
    Vec2 origin = item.corners[0] + ux * x + uy * y;
    if (upright) origin = {std::round(origin.x), std::round(origin.y)};  // glyphs stay crisp
    Vec2 quad[4] = {origin, origin + ux * shownW, origin + ux * shownW + uy * lh, origin + uy * lh};
    fn(line.texture, quad, shownW / lw);
  }
}

void SdlRenderer::drawText(const DrawItem& item) {
  forEachTextLine(item, [&](SDL_Texture* texture, const Vec2 quad[4], float shownU) {
    drawQuad(texture, quad, item.color, {}, false, shownU);
  });
}

void SdlRenderer::drawLine(const DrawItem& item) {
  Vec2 d = item.to - item.from;
  float length = d.length();
  if (!(length > 1e-4f) || !std::isfinite(length)) return;
  float half = std::max(item.widthPx, 1.0f) * 0.5f;
  Vec2 n = Vec2{-d.y, d.x} * (half / length);
  Vec2 quad[4] = {item.from - n, item.to - n, item.to + n, item.from + n};
  drawQuad(nullptr, quad, item.color);
}

}  // namespace engine
