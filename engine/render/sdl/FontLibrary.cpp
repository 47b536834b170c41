/*
 * Finds font files through the matcher, opens them at the sizes asked for and keeps both results
 * in maps. init has to succeed before font is used, since it starts SDL_ttf and sets the fallback
 * file. The library owns the faces it hands out, which last until it is destroyed.
 */
#include "engine/render/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

FontLibrary::~FontLibrary() {
  // Faces are closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [key, f] : open_) TTF_CloseFont(f);
  if (ttfStarted_) TTF_Quit();
  releaseFontMatcher();
}

bool FontLibrary::init(std::string* error) {
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      if (error) *error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  defaultFile_ = findFile("", FontStyle::Normal);
  if (defaultFile_.empty()) {
    if (error) *error = "no sans-serif font found (" + fontMatcherHint() + ")";
    return false;
  }
  return true;
}

std::string FontLibrary::findFile(const std::string& family, FontStyle style) {
  auto key = std::make_pair(family, style);
  auto found = files_.find(key);
  if (found != files_.end()) return found->second;
  std::string pattern = family.empty() ? "sans-serif" : family;
  switch (style) {
    case FontStyle::Normal: break;
    case FontStyle::Bold: pattern += ":weight=bold"; break;
    case FontStyle::Italic: pattern += ":slant=italic"; break;
    case FontStyle::BoldItalic: pattern += ":weight=bold:slant=italic"; break;
  }
  std::string file = matchFontFile(pattern);
  // An empty answer is stored too, so a failed match is not looked up again.
  files_[key] = file;
  return file;
}

TTF_Font* FontLibrary::font(const std::string& family, FontStyle style, int sizePx) {
  // Clamped before the key is built, so 600 and 512 share one entry.
  sizePx = std::clamp(sizePx, 1, 512);
  auto key = std::make_tuple(family, style, sizePx);
  auto found = open_.find(key);
  if (found != open_.end()) return found->second;
  std::string file = findFile(family, style);
  // The fallback is the normal face, whatever style was asked for.
  if (file.empty()) file = defaultFile_;
  TTF_Font* f = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), sizePx);
  if (!f && !file.empty())
    Log::error("cannot open font " + file + " at " + std::to_string(sizePx) + " px: " + TTF_GetError());
  open_[key] = f;  // a failure is remembered, so it is reported once
  return f;
}

}  // namespace engine
