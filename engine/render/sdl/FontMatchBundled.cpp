// The web build's font matcher: the faces packed with the resources, in SCRUBIN_FONT_DIR
// (DejaVu Sans and DejaVu Sans Bold, copied from Debian's fonts-dejavu-core at build time). Every
// family maps to them; a bold pattern gets the bold face, anything else the regular one.
#include <filesystem>

#include "engine/render/sdl/FontLibrary.h"

#ifndef SCRUBIN_FONT_DIR
#define SCRUBIN_FONT_DIR "resources/fonts"
#endif

namespace engine {

std::string matchFontFile(const std::string& pattern) {
  bool bold = pattern.find("weight=bold") != std::string::npos;
  std::filesystem::path file = std::filesystem::path(SCRUBIN_FONT_DIR) /
                               (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
}

void releaseFontMatcher() {}

std::string fontMatcherHint() { return std::string("none packed in ") + SCRUBIN_FONT_DIR; }

}  // namespace engine
