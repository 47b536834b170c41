/*
 * Sets the mark from episode 2's unlock flag, at index 1. The flag is not watched: CheckStatus()
 * runs at start and must be called again after an unlock, as
 * CarouselEventListenerNew::UnlockEpisdoe() does.
 */
#include "menus/EpisodeLevelStatus.h"

#include "core/UserPrefs.h"
#include "engine/data/TypeRegistry.h"
#include "menus/MenuManager.h"
#include "menus/MenuSounds.h"

void EpisodeLevelStatus::CheckStatus() {
  if (auto* mark = secondEpisodeLevel.get()) mark->setActive(UserPrefs::episodeUnlockArray[1]);
}

void EpisodeLevelStatus::HideMenu() {
  playClickState();
  MenuManager::Instance().SwitchPreviousMenu();
}

void EpisodeLevelStatus::registerType() {
  engine::registerComponent<EpisodeLevelStatus>("EpisodeLevelStatus", [](auto& b) {
    b.field("secondEpisodeLevel", &EpisodeLevelStatus::secondEpisodeLevel);
    b.method("CheckStatus", &EpisodeLevelStatus::CheckStatus);
    b.method("HideMenu", &EpisodeLevelStatus::HideMenu);
  });
}
