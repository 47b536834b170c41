// engine/render/sdl/LibraryLeaks.h — marks a call into a system library whose own allocations it
// never frees, so that LeakSanitizer builds do not report them as ours. Known cases: SDL_image 2.6
// keeps the parsed picture of an SVG without a usable size when it refuses it, and SDL's video
// drivers keep allocations of the helper libraries they load for a window. Outside sanitizer
// builds this is nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class IgnoreLibraryLeaks {
 public:
#if defined(__SANITIZE_ADDRESS__)
  IgnoreLibraryLeaks() { __lsan_disable(); }
  ~IgnoreLibraryLeaks() { __lsan_enable(); }
#else
  // Written out, not defaulted: a guard with a trivial constructor reads as an unused variable.
  IgnoreLibraryLeaks() {}
  ~IgnoreLibraryLeaks() {}
#endif
  IgnoreLibraryLeaks(const IgnoreLibraryLeaks&) = delete;
  IgnoreLibraryLeaks& operator=(const IgnoreLibraryLeaks&) = delete;
};

}  // namespace engine
