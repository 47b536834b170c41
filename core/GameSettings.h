// core/GameSettings.h — the build settings the game reads: product and company name, the studio
// name that picks between the configured links, and the link pairs ("facebook", "twitter",
// "privacy"). They are the platform's settings file (resources/settings.json, engine::AppSettings),
// read once from the attached resources. A missing or broken file is logged and leaves the defaults.
#pragma once

#include "engine/platform/AppSettings.h"

class GameSettings {
 public:
  GameSettings() = delete;

  static const engine::AppSettings& get();
  // Forgets what was read (a changed resources folder, the end of a test's override).
  static void reload();
  // Uses these settings instead (tests of the link choice).
  static void set(engine::AppSettings settings);
};
