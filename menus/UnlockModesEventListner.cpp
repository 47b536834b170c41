#include "menus/UnlockModesEventListner.h"

#include "engine/data/TypeRegistry.h"

void UnlockModesEventListner::registerType() {
  engine::registerComponent<UnlockModesEventListner>("UnlockModesEventListner", [](auto&) {});
}
