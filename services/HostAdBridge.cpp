/*
 * Handles the three requests alike apart from the logged text; they keep no state and return
 * nothing to check.
 */
#include "services/HostAdBridge.h"

#include "engine/core/Log.h"

void HostAdBridge::RequestNativeAd() { engine::Log::info("Host ad bridge: native ad requested"); }
void HostAdBridge::RequestControlAd() { engine::Log::info("Host ad bridge: control ad requested"); }
void HostAdBridge::RequestGameStartAd() { engine::Log::info("Host ad bridge: game-start ad requested"); }
