/*
 * Registers the component and a reset that empties `instance` along with the other level statics,
 * so it does not carry over past that reset.
 */
#include "hud/HUDManager.h"

#include "core/GameWorld.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"
#include "hud/Timer.h"

void HUDManager::registerType() {
  engine::registerStaticReset(
      "HUDManager", [] { instance.reset(); }, GameWorld::kLevelStatics);
  engine::registerComponent<HUDManager>("HUDManager", [](auto& b) {
    b.field("Timer_Hud", &HUDManager::Timer_Hud);
    b.field("MessageBox", &HUDManager::MessageBox);
    b.field("timer", &HUDManager::timer);
  });
}
