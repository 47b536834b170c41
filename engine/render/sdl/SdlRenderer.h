// engine/render/sdl/SdlRenderer.h — the Renderer over SDL's 2D renderer: images (colour, alpha,
// fill amount, rotation, scale), text through SDL_ttf and lines, from the UI's draw list.
//
//   auto r = SdlRenderer::createForWindow(window, {}, &error);   // accelerated, else software
//   auto r = SdlRenderer::createOffscreen(1280, 720, {}, &error); // headless: no window, no video
//
// An accelerated renderer that itself draws in software (OpenGL on llvmpipe or softpipe, say) is
// put back for SDL's software renderer: the same pixels for far less memory and start-up time.
// A renderer the player names in SDL_RENDER_DRIVER is kept whatever it is.
// A windowed renderer draws to the window at its device-pixel size (high-DPI windows included)
// and presents in endFrame; a screenshot draws the last frame again into a texture to read it
// back. The off-screen renderer is SDL's software renderer on an RGBA surface: it needs no video
// driver at all, and a screenshot writes the surface.
//
// Sprites are rasterised at the size they are drawn (SpriteCache) and text is kept as textures
// (TextCache); both are dropped again when unused for a while, or at once by releaseUnused(),
// or, after screenChanging(), once the new screen has been drawn twice; each is bounded in bytes,
// least recently used first out.
// The software renderer keeps its pixels between frames (keepsFrame), so a frame may redraw only a
// damaged rectangle (FrameDrawer.h): it is cleared and every item is clipped to it. An accelerated
// renderer in a window keeps them too, in one of two ways (a swap leaves the back buffer undefined):
//  - on X11's GLX with GLX_MESA_copy_sub_buffer (GlxPartialPresent) the back buffer is never
//    swapped: a frame redraws its damage there and only that rectangle is copied to the window;
//  - otherwise in a texture of the window's size: each frame is drawn into it, then it is copied
//    to the window whole and presented.
// Where neither can be had (no render targets, or in the browser, whose canvas is drawn whole
// anyway) every frame is drawn whole, straight to the window.
// Images, texts and lines that are rotated, sheared or filled radially are drawn as triangles
// (SDL_RenderGeometry); upright ones, and the shown band of a straight fill, as plain copies. On
// the software renderer most upright copies and translucent fills are made by the engine straight
// into the frame's surface (BlendCopy, StretchCopy, BlendFill), the same bits SDL writes.
// Dependencies: SDL2, SDL2_image, SDL2_ttf, fontconfig, SpriteCache, TextCache, FontLibrary.
#pragma once

#include <SDL_rect.h>
#include <SDL_render.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/SpriteCache.h"
#include "engine/render/sdl/TextCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class FontLibrary;
class GlxPartialPresent;
class RasterDiskCache;
class RasterWorkers;
class TextCache;

class SdlRenderer final : public Renderer {
 public:
  struct Options {
    std::string resourcesRoot = "resources";  // sprites are <root>/<path>.svg or .png
    bool vsync = true;                        // windowed only
    bool allowAccelerated = true;             // false: the software renderer even in a window
    int rasterStep = 4;                       // SVG raster sides are rounded up to this many pixels
    int keepFrames = 300;                     // unused sprites and texts are dropped after this
    size_t spriteBytes = size_t{32} << 20;    // cache bounds (pixels, 4 bytes each)
    size_t textBytes = size_t{16} << 20;
    // A file remembering what the accelerated renderer turned out to be on this machine (its video
    // driver and GPU devices): once it says OpenGL draws on the CPU, the software renderer is
    // made at once, without loading OpenGL. Empty: always probe.
    std::string probeRecord;
    // SVG rasters are made on this many worker threads (-1: RasterWorkers::defaultCount(); 0 or a
    // build without threads: on the drawing thread) and kept in this folder across runs (empty:
    // not kept).
    int rasterWorkers = -1;
    std::string rasterCache;
    // With no record yet: names the OpenGL renderer of this machine ("" when it cannot tell)
    // without loading OpenGL here (say, in a child process running probeGlHere), so a machine
    // where OpenGL draws on the CPU never keeps its libraries resident. Unset or "": the
    // accelerated renderer is made here and asked.
    std::function<std::string()> probeElsewhere;
    // Accelerated, in a window: keep the frame (in the back buffer, presented in part, or in a
    // texture) so a frame can redraw only its damage (false: every frame is drawn whole, straight
    // to the window). `partialPresent` false: never present in part (always the texture).
    bool keepFrame = true;
    bool partialPresent = true;
    // Accelerated: sprite rasters keep only what lies inside their fully transparent margins
    // (SpriteCache), drawn where the whole would go to the same pixels. The software renderer keeps
    // them whole: its turned and triangle copies sample a cropped texture on a shifted grid.
    bool cropRasters = true;
  };

  // Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
  static bool isSoftwareGl(const std::string& glRenderer);
  // The probe record (Options::probeRecord): whether it says, for this machine, that OpenGL draws
  // on the CPU; and writing what a probe found.
  static bool probeRecordSaysCpuGl(const std::string& record);
  static void recordProbe(const std::string& record, const std::string& glRenderer);
  // The OpenGL renderer string SDL's accelerated renderer gets on a hidden window ("" when it is
  // not OpenGL or cannot be made); SDL's video must be started. For the probe's own process.
  static std::string probeGlHere();

  // A renderer for an existing window (the window stays the caller's and must outlive it).
  // Tries an accelerated renderer, then the software one; nullptr with the reason when neither
  // can be made or no font is found.
  static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, const Options& options, std::string* error);
  // A software renderer drawing into a w×h surface; needs no video driver.
  static std::unique_ptr<SdlRenderer> createOffscreen(int w, int h, const Options& options, std::string* error);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Vec2 outputSize() const override;
  void beginFrame(Color clear, const Rect* damage = nullptr) override;
  void draw(const DrawList& list) override;
  bool prepare(const DrawList& list) override;
  void makeReady(const DrawList& list) override;
  void endFrame() override;
  bool saveScreenshot(const std::string& path, std::string* error) override;
  void releaseUnused() override;
  void screenChanging() override;
  void setSpriteScale(float scale) override { spriteScale_ = scale; }
  RenderStats stats() const override;
  bool vsync() const override;
  bool lastPresentWaited() const override;
  bool keepsFrame() const override;
  Rect drawnBounds(const DrawItem& item) override;
  std::optional<Rect> typedBounds(const DrawItem& before, const DrawItem& after) override;

  // Off-screen only: a new surface size (cached sprites and texts are made again).
  bool resizeOffscreen(int w, int h, std::string* error);
  bool offscreen() const { return surface_ != nullptr; }
  // "software", "opengl", ... as SDL names its renderer; accelerated() is false for software.
  std::string backendName() const;
  bool accelerated() const;
  // Accelerated: whether the window is shown in part from a kept back buffer (GlxPartialPresent).
  bool presentsInPart() const { return glx_ != nullptr; }

 private:
  SdlRenderer() = default;
  bool setUp(SDL_Renderer* renderer, const Options& options, std::string* error);
  void tearDown();
  // After each frame: drops what has gone unused (a while, or since a screen change).
  void sweepCaches();
  // Starts every raster `list` lacks (prepare, and each frame's draw); true when all are ready.
  bool requestRasters(const DrawList& list);
  void prefetchAhead(const DrawList& list);  // the ahead items' sprites, behind the frame's own
  void drawItems(const DrawItem* items, size_t count);
  // Items a cover hides this frame: their finished rasters made into textures and their texts
  // rendered, a little each frame.
  // Rasters finished on the workers become textures, and the texts of `list`'s first `hidden`
  // items and of its ahead items are rendered, a few a frame.
  void makeAhead(const DrawList& list, size_t hidden);
  static constexpr size_t kAheadBytesPerFrame = size_t{4} << 20;
  static constexpr uint64_t kAheadTextsPerFrame = 4;
  void drawImage(const DrawItem& item);
  // A horizontal or vertical fill of an upright raster drawn at its own size, as a copy of the
  // shown band; false when the item is not one (it is then drawn as triangles).
  bool drawFilledPart(const DrawItem& item, SDL_Texture* texture, const Vec2 quad[4], Vec2 pixels, bool opaque,
                      const SpriteCache::Part* part);
  // The quad an image item's sprite is drawn over (its aspect kept when it asks), y up.
  void spriteQuad(const DrawItem& item, Vec2 quad[4]);
  void drawText(const DrawItem& item);
  // Each line texture of a text item with its screen quad and the share of its width shown, as
  // drawText draws them.
  template <typename Fn>
  void forEachTextLine(const DrawItem& item, Fn&& fn);
  void drawLine(const DrawItem& item);
  // This frame redraws only its damage and the item lands wholly outside it.
  bool missesDamage(const DrawItem& item);
  bool applyClip(const DrawItem& item);
  // Makes the kept frame texture (again, at a new output size) the render target; false when it
  // cannot be had, and the renderer then draws whole frames to the window from now on.
  bool targetFrameTexture();
  // On the software renderer, `draw(target)` straight into the surface SDL draws into, after what
  // SDL has queued and within its clip; false (then SDL draws it) elsewhere or when `draw` declines.
  template <typename Fn>
  bool drawInSoftware(Fn&& draw);
  // A translucent upright fill blended by BlendFill on the software renderer; false: leave it to SDL.
  bool blendFillInSoftware(const SDL_FRect& dst, SDL_Color c);
  // A texture copied at its own size (the whole of it, or `src`): blended by BlendCopy, or tinted
  // by StretchCopy, where it can be, else by SDL.
  void copyUnscaled(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst);
  // A whole texture stretched upright over `dst` by StretchCopy on the software renderer; false:
  // leave it to SDL.
  bool stretchInSoftware(SDL_Texture* texture, const SDL_FRect& dst);
  // A texture (or, with nullptr, a plain colour) over a quad of screen points, y up:
  // bottom-left, bottom-right, top-right, top-left.
  // `pixels`: the texture's own size when it was made for this size (a sprite raster), so an
  // upright copy within a raster step of it is drawn pixel for pixel, unscaled.
  // `opaque`: the texture has no transparent pixel, so at full alpha it is copied unblended.
  // `shownU`: the share of the texture's width drawn over the quad (a line typed part way).
  // `part`: the texture holds only this part of a `pixels`-sized raster (drawn where it lies in it).
  void drawQuad(SDL_Texture* texture, const Vec2 quad[4], Color color, Vec2 pixels = {}, bool opaque = false,
                float shownU = 1, const SpriteCache::Part* part = nullptr);
  float flipY(float y) const { return static_cast<float>(outputH_) - y; }

  Options options_;
  float spriteScale_ = 1;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen only
  bool software_ = false;           // SDL's software renderer, in a window or off-screen
  std::unique_ptr<FontLibrary> fonts_;
  std::unique_ptr<RasterWorkers> workers_;  // before the sprite cache, which uses it
  std::shared_ptr<RasterDiskCache> disk_;
  std::unique_ptr<SpriteCache> sprites_;
  std::unique_ptr<TextCache> texts_;
  int outputW_ = 0, outputH_ = 0;
  bool clipOn_ = false;
  bool clipIsItems_ = false;        // the clip set is an item's (within the damage), not the damage
  bool partialPresent_ = false;     // the last frame showed only damage_
  uint64_t releaseAfterFrame_ = 0;  // screenChanging(): the frame count at which the old screen goes
  bool damageOn_ = false;           // this frame redraws only damage_ (SDL coordinates, y down)
  // Accelerated, in a window: the texture that keeps the frame, whether it may be used, whether it
  // holds the last frame, and whether this frame is being drawn into it.
  SDL_Texture* frame_ = nullptr;
  bool useFrameTexture_ = false;
  // Or: the back buffer keeps the frame, shown in part (then frameHeld_ says it holds one of
  // heldW_ × heldH_). A frame at a size the back buffer was not made for (swappedW_ × swappedH_:
  // a swap lets the driver size it again) or while the X window (windowW_ × windowH_, as the
  // last frame's end found it) is another size is swapped instead, and the next one drawn whole.
  std::unique_ptr<GlxPartialPresent> glx_;
  int heldW_ = 0, heldH_ = 0;
  int swappedW_ = 0, swappedH_ = 0;
  int windowW_ = 0, windowH_ = 0;
  bool glxSizeSure_ = false;
  bool frameHeld_ = false;
  bool drawingToFrame_ = false;
  SDL_Rect damage_{};
  RenderStats stats_;
  // Scratch of the draw paths, its storage kept from frame to frame.
  std::vector<FillVertex> fillScratch_;
  std::vector<FillVertex> partScratch_;
  std::vector<SDL_Vertex> vertexScratch_;
  std::vector<std::pair<Vec2, float>> typedLines_;  // typedBounds: each shown line's origin and width
  TextCache::Key textKey_;
  uint64_t rasterisationsBefore_ = 0, textRendersBefore_ = 0;  // from caches made before a resize

  // Windowed, unless a texture keeps the frame: the frame as drawn, so a screenshot can draw it
  // again when nothing holds it (strings keep their storage from frame to frame, so copying costs
  // no allocation once warmed up).
  Color lastClear_;
  std::vector<DrawItem> lastItems_;
  size_t lastCount_ = 0;
};

}  // namespace engine
