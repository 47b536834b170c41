#include "core/SoundManager.h"

#include "engine/data/TypeRegistry.h"

void SoundManager::registerType() {
  engine::registerComponent<SoundManager>("SoundManager", [](auto& b) {
    b.field("isDualSound", &SoundManager::isDualSound);
    b.field("isGamePlaySound", &SoundManager::isGamePlaySound);
  });
}
