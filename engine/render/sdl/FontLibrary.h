// engine/render/sdl/FontLibrary.h — font faces found by the font matcher and opened with SDL_ttf
// at each pixel size asked for. On the desktop the matcher is fontconfig (FontMatchFontconfig.cpp):
// the default face is the system's sans-serif one (DejaVu Sans on Debian, from fonts-dejavu-core);
// a named font ("Serif", "DejaVu Sans Mono") is matched the same way, and bold and italic use the
// family's own faces when fontconfig has them. The web build has no fontconfig: its matcher
// (FontMatchBundled.cpp) picks from the faces packed with the resources (regular and bold).
// Dependencies: the font matcher, SDL2_ttf (in the .cpp), UiTypes.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "engine/ui/UiTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Initialises SDL_ttf and finds the default face; false with a message saying what to install.
  bool init(std::string* error);
  // The face for a family ("" the default) and style at a pixel size; nullptr when it cannot be
  // opened (logged once). Sizes are clamped to 1..512.
  TTF_Font* font(const std::string& family, FontStyle style, int sizePx);
  const std::string& defaultFile() const { return defaultFile_; }

 private:
  std::string findFile(const std::string& family, FontStyle style);

  bool ttfStarted_ = false;
  std::string defaultFile_;
  std::map<std::pair<std::string, FontStyle>, std::string> files_;  // family+style → file ("" none)
  std::map<std::tuple<std::string, FontStyle, int>, TTF_Font*> open_;
};

// The file the matcher picks for a pattern such as "sans-serif:weight=bold"; "" when it has none
// that SDL_ttf can read (a scalable TrueType or OpenType face).
std::string matchFontFile(const std::string& pattern);
// Lets go of the matcher's caches; the next lookup loads them again.
void releaseFontMatcher();
// What to do when no face is found at all.
std::string fontMatcherHint();

}  // namespace engine
