#include "hud/HUDMenuEventListner.h"

#include "engine/data/TypeRegistry.h"

void HUDMenuEventListner::registerType() {
  engine::registerComponent<HUDMenuEventListner>("HUDMenuEventListner", [](auto& b) {
    b.field("time", &HUDMenuEventListner::time);
    b.method("AddTime", &HUDMenuEventListner::AddTime);
  });
}
