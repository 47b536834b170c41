// engine/render/sdl/GlxPartialPresent.h — shows a rectangle of an X11 OpenGL window's back buffer
// (GLX_MESA_copy_sub_buffer) without swapping it, so the back buffer keeps the frame and the next
// frame needs to draw only what changed. A swap would leave the back buffer undefined, and on a
// CPU rasteriser copying a whole kept frame to it costs more than drawing the changes.
//
//   auto present = GlxPartialPresent::create(window);  // nullptr: not GLX, or no such extension
//   present->windowSize(&w, &h);                        // the X server's window now
//   present->show({x, y, dx, dy}, h);                   // SDL coordinates, y down
//
// The driver sizes the back buffer from the window when a swap (or making the context current)
// tells it to look again, and a copy larger than the back buffer is an X error that ends the
// program: after a size change the caller swaps once, and shows in part only while the X server's
// window is the size it draws for.
// Needs the renderer's GL context current when made. Nothing in the browser.
// Dependencies: SDL2 (its window manager info and GL loader).
#pragma once

#include <SDL_rect.h>

#include <memory>

struct SDL_Window;

namespace engine {

class GlxPartialPresent {
 public:
  static std::unique_ptr<GlxPartialPresent> create(SDL_Window* window);
  // Copies `rect` of the back buffer to the window (an implicit flush of the GL commands first).
  void show(const SDL_Rect& rect, int outputH) const;
  // The X server's window size now (0 × 0 when it cannot tell).
  void windowSize(int* w, int* h) const;

 private:
  using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w, int h);
  using QueryDrawable = void (*)(void* display, unsigned long drawable, int attribute, unsigned int* value);
  GlxPartialPresent() = default;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
  CopySubBuffer copy_ = nullptr;
  QueryDrawable query_ = nullptr;
};

}  // namespace engine
