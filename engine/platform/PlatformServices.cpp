/*
 * Keeps a process-wide map from a world's address to its services object, so code that holds just
 * the World can reach them, and performs links and screenshots through callbacks set by the host.
 * Without a callback, a link that passes the filter is logged and still counts as opened, while a
 * screenshot fails. Construction enters the object in the map and destruction takes it out, so a
 * later lookup gives null.
 */
#include "engine/platform/PlatformServices.h"

#include <map>

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include "engine/core/Log.h"
#include "engine/platform/LinkFilter.h"

namespace engine {

namespace {
std::map<const World*, PlatformServices*>& registry() {
  static std::map<const World*, PlatformServices*> r;
  return r;
}
}  // namespace

PlatformServices::PlatformServices(World& world, AppSettings settings, std::string prefsFolder)
    : world_(world), settings_(std::move(settings)), prefsFolder_(std::move(prefsFolder)) {
  registry()[&world_] = this;
}

PlatformServices::~PlatformServices() {
  auto it = registry().find(&world_);
  // A second services object for the same world replaces the first in the map; this comparison
  // keeps the older one's destruction from removing the newer entry.
  if (it != registry().end() && it->second == this) registry().erase(it);
}

PlatformServices* PlatformServices::of(const World& world) {
  auto it = registry().find(&world);
  return it == registry().end() ? nullptr : it->second;
}

bool PlatformServices::openLink(std::string_view url) {
  std::string link(url);
  std::string why = linkRefusal(link);
  if (!why.empty()) {
    Log::warn("Refused to open link '" + link + "': " + why);
    return false;
  }
  if (!openLink_) {
    Log::info("Open link: " + link + " (no browser here)");
    return true;
  }
  std::string error;
  if (!openLink_(link, &error)) {
    Log::warn("Could not open link '" + link + "': " + error);
    return false;
  }
  Log::info("Open link: " + link);
  return true;
}

bool PlatformServices::saveScreenshot(const std::string& path, std::string* error) {
  // Stands as the reason when no screenshotter is set, since && then skips the call.
  std::string why = "no frame is drawn here";
  bool ok = screenshot_ && screenshot_(path, &why);
  if (!ok) {
    Log::warn("Screenshot '" + path + "' not saved: " + why);
    if (error) *error = why;
    return false;
  }
  Log::info("Screenshot saved: " + path);
  return true;
}

bool PlatformServices::openWithSystem(const std::string& url, std::string* error) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  if (error) *error = SDL_GetError();
  return false;
}

}  // namespace engine
