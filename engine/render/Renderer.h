// engine/render/Renderer.h — what a drawing backend provides: one frame at a time, the UI's draw
// list (engine/ui/DrawList.h) drawn in list order, read back as pixels for screenshots.
//
//   renderer.beginFrame(clearColor);
//   renderer.draw(drawList);          // images, texts, lines in screen pixels, origin bottom left
//   renderer.endFrame();              // presents (windowed) or just finishes (off-screen)
//
// Backends: NullRenderer (counts, draws nothing: tests, servers) and SdlRenderer (engine/render/sdl).
// Dependencies: engine/core (Math), engine/ui (DrawList).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/DrawList.h"

namespace engine {

// What the backend did since it was created (the benchmarks and tests read these).
struct RenderStats {
  uint64_t frames = 0;
  uint64_t images = 0;  // image items drawn
  uint64_t texts = 0;
  uint64_t lines = 0;
  uint64_t rasterisations = 0;  // sprites rasterised or decoded (cache misses)
  uint64_t textRenders = 0;     // text textures made (cache misses)
  size_t cachedSprites = 0;     // rasters held now
  size_t cachedTexts = 0;
  size_t spriteBytes = 0;  // pixels held by the caches now (4 bytes a pixel)
  size_t textBytes = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;

  // The size of the frame in device pixels (what the UI lays out for).
  virtual Vec2 outputSize() const = 0;
  // `damage`: only this rectangle (screen pixels, origin bottom left) is drawn and cleared this
  // frame; the rest keeps last frame's pixels. Only a renderer that keepsFrame() is given one.
  virtual void beginFrame(Color clear, const Rect* damage = nullptr) = 0;
  virtual void draw(const DrawList& list) = 0;
  virtual void endFrame() = 0;
  // Starts making what `list` will need that is not made yet (sprite rasters, on worker threads);
  // true when all of it is ready, so drawing it waits for nothing.
  virtual bool prepare(const DrawList&) { return true; }
  // For a frame that draws nothing (its list is on screen already, or it is held): goes on making
  // what the list's hidden and ahead items (DrawList::ahead) will need, as draw() does.
  virtual void makeReady(const DrawList&) {}

  // Writes the last drawn frame as a PNG; false with a reason when it cannot.
  virtual bool saveScreenshot(const std::string& path, std::string* error) = 0;
  // Drops cached rasters and text not used in the last frame (on scene changes, low memory).
  virtual void releaseUnused() {}
  // The screen is being replaced (a menu or a scene gives way to another): once the next two
  // frames are drawn, what neither of them drew is dropped, so the old screen's pictures are not
  // held beside the new one's while it is shown.
  virtual void screenChanging() {}
  // Sprites are rasterised with this share of their drawn size's detail (RenderSettings); 1 by default.
  virtual void setSpriteScale(float) {}
  virtual RenderStats stats() const = 0;
  // Whether endFrame's present waits for the display (false: the caller paces its frames).
  virtual bool vsync() const { return false; }
  // Whether the last endFrame waited for the display (a vsynced present does; presenting only
  // the damaged part of the window does not).
  virtual bool lastPresentWaited() const { return vsync(); }
  // Whether the pixels of the last frame are still there at the next beginFrame (a software
  // surface), so a frame may redraw only its damage.
  virtual bool keepsFrame() const { return false; }
  // Where an item really lands on screen (texts may run past their rect, rasters round up).
  virtual Rect drawnBounds(const DrawItem& item) { return item.bounds(); }
  // Where a text typed on or back between two frames (typedOnly, FrameChange.h) changes: the
  // glyphs shown in one and not the other. Nothing when the backend cannot tell: then both
  // texts' whole drawn bounds count.
  virtual std::optional<Rect> typedBounds(const DrawItem&, const DrawItem&) { return std::nullopt; }
};

}  // namespace engine
