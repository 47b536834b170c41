/*
 * Copies regions of an X11 back buffer to its window through GLX functions looked up by name at
 * run time. create() does the checking and returns null when a check fails, so show() and
 * windowSize() call the stored pointers without testing them. Where SDL has no X11 driver, or in
 * the browser, create() just returns null.
 */
#include "engine/render/sdl/GlxPartialPresent.h"

#include <SDL.h>

#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#define HAS_GLX_PRESENT 1
#endif

namespace engine {

std::unique_ptr<GlxPartialPresent> GlxPartialPresent::create([[maybe_unused]] SDL_Window* window) {
#ifdef HAS_GLX_PRESENT
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the version is filled in beforehand.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  // The GL context must be GLX's on this very window (SDL may have made an EGL one instead).
  using CurrentDrawable = unsigned long (*)();
  using Extensions = const char* (*)(Display*, int);
  auto current = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  auto extensions = reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  // A non-null address does not prove support, since GLX may return a stub; the extension list
  // below decides.
  auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
  auto query = reinterpret_cast<QueryDrawable>(SDL_GL_GetProcAddress("glXQueryDrawable"));
  if (!current || !extensions || !copy || !query || current() != info.info.x11.window) return nullptr;
  Display* display = info.info.x11.display;
  const char* names = extensions(display, DefaultScreen(display));
  // Whole names only: the list is separated by spaces.
  const char* wanted = "GLX_MESA_copy_sub_buffer";
  const size_t n = std::strlen(wanted);
  bool found = false;
  // A null list skips the loop. A longer name that merely starts with the wanted one fails,
  // because p[n] is then neither a space nor the end.
  for (const char* p = names; p && (p = std::strstr(p, wanted)) != nullptr; p += n)
    found = found || ((p == names || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0'));
  if (!found) return nullptr;
  std::unique_ptr<GlxPartialPresent> self(new GlxPartialPresent());
  self->display_ = display;
  self->drawable_ = info.info.x11.window;
  self->copy_ = copy;
  self->query_ = query;
  return self;
#else
  return nullptr;
#endif
}

// With outputH 720, a rect at y 10 and 100 high starts at GLX row 610.
void GlxPartialPresent::show(const SDL_Rect& rect, int outputH) const {
  // GLX counts rows from the bottom of the window.
  copy_(display_, drawable_, rect.x, outputH - rect.y - rect.h, rect.w, rect.h);
}

void GlxPartialPresent::windowSize(int* w, int* h) const {
  constexpr int kGlxWidth = 0x801D, kGlxHeight = 0x801E;
  // Zero remains when a query writes nothing.
  unsigned int gotW = 0, gotH = 0;
  query_(display_, drawable_, kGlxWidth, &gotW);
  query_(display_, drawable_, kGlxHeight, &gotH);
  *w = gotW <= 1u << 16 ? static_cast<int>(gotW) : 0;
  *h = gotH <= 1u << 16 ? static_cast<int>(gotH) : 0;
}

}  // namespace engine
