#include "menus/LevelSelectionMenuListnerNew.h"

#include "engine/data/TypeRegistry.h"

void LevelSelectionMenuListnerNew::RefreshStatus() {}

void LevelSelectionMenuListnerNew::registerType() {
  engine::registerComponent<LevelSelectionMenuListnerNew>("LevelSelectionMenuListnerNew", [](auto& b) {
    b.method("RefreshStatus", &LevelSelectionMenuListnerNew::RefreshStatus);
  });
}
