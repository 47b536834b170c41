// The desktop's font matcher: fontconfig.
#include <fontconfig/fontconfig.h>

#include "engine/render/sdl/FontLibrary.h"

namespace engine {

std::string matchFontFile(const std::string& pattern) {
  if (!FcInit()) return {};
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!pat) return {};
  FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
  // Both substitutions have to run before FcFontMatch, which expects a pattern already completed
  // from the configuration and the defaults.
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcBool scalable = FcFalse;
    FcPatternGetBool(match, FC_SCALABLE, 0, &scalable);
    // Asking for a scalable face is only a preference in the match, so the result is checked
    // again. The path belongs to the match and is copied before that is destroyed.
    if (scalable && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return file;
}

void releaseFontMatcher() { FcFini(); }

std::string fontMatcherHint() {
  return "nothing through fontconfig; install one, e.g. `apt-get install fonts-dejavu-core`";
}

}  // namespace engine
