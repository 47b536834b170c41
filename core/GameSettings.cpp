/*
 * Serves the settings from two slots: an override, which wins while it is set, and the file's
 * contents, read on first use and then kept. Emptying both makes the next get() read the file
 * again.
 */
#include "core/GameSettings.h"

#include <optional>
#include <string>
#include <vector>

#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"

namespace {

std::optional<engine::AppSettings> gOverride;
std::optional<engine::AppSettings> gFromFile;

engine::AppSettings readFile() {
  engine::Resources& res = GameWorld::resources();
  std::string error;
  auto text = res.readText("settings", ".json", &error);
  if (!text) {
    engine::Log::warn("Game settings not read: " + error);
    // The defaults returned here are kept by get() like a good read, so the file is not tried
    // again until reload().
    return {};
  }
  std::vector<std::string> errors;
  auto parsed = engine::AppSettings::parse(*text, res.displayName("settings"), errors);
  for (auto& e : errors) engine::Log::warn("Game settings: " + e);
  return parsed ? *parsed : engine::AppSettings{};
}

}  // namespace

// The reference points into one of the slots, so it must not be used after reload().
const engine::AppSettings& GameSettings::get() {
  if (gOverride) return *gOverride;
  if (!gFromFile) gFromFile = readFile();
  return *gFromFile;
}

void GameSettings::reload() {
  gOverride.reset();
  gFromFile.reset();
}

void GameSettings::set(engine::AppSettings settings) { gOverride = std::move(settings); }
