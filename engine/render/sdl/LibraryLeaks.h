// engine/render/sdl/LibraryLeaks.h — marks a call into a system library whose own allocations it
// never frees, so that LeakSanitizer builds do not report them as ours. Known cases: SDL_image 2.6
// keeps the parsed picture of an SVG without a usable size when it refuses it, and SDL's video
// drivers keep allocations of the helper libraries they load for a window. Outside sanitizer
// builds this is nothing.
#pragma once

// GCC says __SANITIZE_ADDRESS__, clang __has_feature(address_sanitizer).
#if defined(__SANITIZE_ADDRESS__)
#define SCRUBIN_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SCRUBIN_LSAN 1
#endif
#endif
#if defined(SCRUBIN_LSAN)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

class IgnoreLibraryLeaks {
 public:
#if defined(SCRUBIN_LSAN)
  IgnoreLibraryLeaks() { __lsan_disable(); }
  ~IgnoreLibraryLeaks() { __lsan_enable(); }
#else
  IgnoreLibraryLeaks() {}  // user-provided, so a guard object is not an "unused variable"
#endif
  IgnoreLibraryLeaks(const IgnoreLibraryLeaks&) = delete;
  IgnoreLibraryLeaks& operator=(const IgnoreLibraryLeaks&) = delete;
};

}  // namespace engine
