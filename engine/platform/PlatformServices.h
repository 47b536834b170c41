// engine/platform/PlatformServices.h — what the game asks of the platform: open a web page in the
// browser, quit, save a screenshot of the current frame as PNG, the preferences folder, and the
// product name, company name and version from the settings file. One per World, reached with
// PlatformServices::of(world); the host fills in how each is done (the defaults are safe for
// tests: links are only logged, a screenshot is refused, quit only raises the flag).
//
//   if (auto* p = PlatformServices::of(world)) p->openLink(settings.link("privacy"));
//
// Links go through the link filter: anything but https: and http: is refused and logged.
// Dependencies: engine/core (World, Log), AppSettings, LinkFilter.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/AppSettings.h"

namespace engine {

class World;

class PlatformServices {
 public:
  using LinkOpener = std::function<bool(const std::string& url, std::string* error)>;
  using Screenshotter = std::function<bool(const std::string& path, std::string* error)>;

  PlatformServices(World& world, AppSettings settings, std::string prefsFolder);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  // The services of a world, or null.
  static PlatformServices* of(const World& world);

  // Opens a web page; false (and logged) for a refused link or when the system could not open it.
  bool openLink(std::string_view url);
  // Asks the host to stop after the current frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Writes the last presented frame as PNG; false (and logged) when it cannot.
  bool saveScreenshot(const std::string& path, std::string* error = nullptr);

  const std::string& prefsFolder() const { return prefsFolder_; }
  const AppSettings& settings() const { return settings_; }
  const std::string& productName() const { return settings_.productName; }
  const std::string& companyName() const { return settings_.companyName; }
  const std::string& version() const { return settings_.version; }

  // Host side.
  void setLinkOpener(LinkOpener fn) { openLink_ = std::move(fn); }
  void setScreenshotter(Screenshotter fn) { screenshot_ = std::move(fn); }
  // The SDL_OpenURL opener the windowed host installs.
  static bool openWithSystem(const std::string& url, std::string* error);

 private:
  World& world_;
  AppSettings settings_;
  std::string prefsFolder_;
  bool quitRequested_ = false;
  LinkOpener openLink_;
  Screenshotter screenshot_;
};

}  // namespace engine
