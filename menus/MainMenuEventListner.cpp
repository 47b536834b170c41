#include "menus/MainMenuEventListner.h"

#include "engine/data/TypeRegistry.h"

void MainMenuEventListner::RefreshStatus() {}

void MainMenuEventListner::registerType() {
  engine::registerComponent<MainMenuEventListner>("MainMenuEventListner", [](auto& b) {
    b.method("RefreshStatus", &MainMenuEventListner::RefreshStatus);
  });
}
