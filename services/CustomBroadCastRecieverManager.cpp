/*
 * Funnels both ProceedCallBack overloads into the optional one, where a missing text is thrown and
 * caught in the same method, so each call ends in one info or one error line.
 */
#include "services/CustomBroadCastRecieverManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

void CustomBroadCastRecieverManager::awake() {
  if (auto* w = world()) w->keepAcrossLoads(&object());
}

void CustomBroadCastRecieverManager::ProceedCallBack(std::optional<std::string> args) {
  try {
    if (!args) throw std::invalid_argument("no referrer text was delivered");
    engine::Log::info("$$$$$$$$$Custom Broadcast Received :: Referrer = : " + *args);
  } catch (const std::exception& e) {
    engine::Log::error(std::string("Exception caught ") + e.what());
  }
}

void CustomBroadCastRecieverManager::registerType() {
  using Self = CustomBroadCastRecieverManager;
  engine::registerComponent<Self>("CustomBroadCastRecieverManager", [](auto& b) {
    // The cast picks one of the two overloads, as the bare name would be ambiguous. A text
    // arriving this way counts as present even when it is empty.
    b.method("ProceedCallBack", static_cast<void (Self::*)(const std::string&)>(&Self::ProceedCallBack));
    b.method("getReferrer", &Self::getReferrer);
  });
}
