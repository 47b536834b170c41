/*
 * Registers the component by name, with nothing to bind.
 */
#include "menus/NewEpisodeUnlocked.h"

#include "engine/data/TypeRegistry.h"

void NewEpisodeUnlocked::registerType() {
  engine::registerComponent<NewEpisodeUnlocked>("NewEpisodeUnlocked", [](auto&) {});
}
