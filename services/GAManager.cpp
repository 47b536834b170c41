/*
 * Passes design events straight to the recorder and lets error and resource events end without
 * effect.
 */
#include "services/GAManager.h"

#include <array>
#include <string_view>

#include "core/UserPrefs.h"
#include "engine/data/TypeRegistry.h"
#include "services/DesignEventRecorder.h"

void GAManager::LogDesignEvent(const std::string& eventName) { DesignEventRecorder::record(eventName); }

void GAManager::LogErrorEvent(const std::string& error) {
  if (UserPrefs::isAmazonBuild) return;
  static constexpr std::array<std::string_view, 5> severities = {"critical", "debug", "error", "info", "warning"};
  // A match and a fall through the loop have the same result, so an unknown severity is not
  // reported either.
  for (auto s : severities)
    if (error == s) return;  // a known severity: dropped like any other error event
}

void GAManager::LogResourceEvent(bool, const std::string&, float, const std::string&, const std::string&) {}

// LogResourceEvent is left out of the bindings, so only code can call it.
void GAManager::registerType() {
  engine::registerComponent<GAManager>("GAManager", [](auto& b) {
    b.method("LogDesignEvent", &GAManager::LogDesignEvent);
    b.method("LogErrorEvent", &GAManager::LogErrorEvent);
  });
}
