#include "menus/UnlockLevelMenuLocalize.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "menus/CarouselEventListenerNew.h"

void UnlockLevelMenuLocalize::start() {
  const bool episode = GameManager::Instance().currentGameState == GameState::EPISODEUNLOCK;
  if (engine::Text* t = messageText.get())
    t->setText(!episode                             ? std::string(kLevelMessage)
               : Constants::POPUP_MESSAGE.empty() ? std::string(kEpisodeMessage)
                                                  : Constants::POPUP_MESSAGE);
  if (auto* b = unlockButton.get()) b->setActive(episode);
  if (auto* b = videoButton.get()) b->setActive(!episode);
}

void UnlockLevelMenuLocalize::btnCloseClicked() {
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::LEVELSELECTIONMENU);
}

void UnlockLevelMenuLocalize::OnClickWatchVideo() { world()->destroy(object().root()); }

void UnlockLevelMenuLocalize::bttnUnlockClicked() {
  engine::SceneObject* menu = world()->findWithTag("EpisodeMenu");
  auto* carousel = menu ? menu->getComponent<CarouselEventListenerNew>() : nullptr;
  if (!carousel) return;
  switch (UserPrefs::currentFontEpisode) {
    case 1:
      carousel->UnlockEpisdoe(3);
      carousel->updateOverlay();
      break;
    case 2:
      carousel->UnlockEpisdoe(2);
      carousel->updateOverlay();
      break;
    default:
      break;
  }
}

void UnlockLevelMenuLocalize::registerType() {
  engine::registerComponent<UnlockLevelMenuLocalize>("UnlockLevelMenuLocalize", [](auto& b) {
    b.field("messageText", &UnlockLevelMenuLocalize::messageText);
    b.field("unlockButton", &UnlockLevelMenuLocalize::unlockButton);
    b.field("videoButton", &UnlockLevelMenuLocalize::videoButton);
    b.method("btnCloseClicked", &UnlockLevelMenuLocalize::btnCloseClicked);
    b.method("OnClickWatchVideo", &UnlockLevelMenuLocalize::OnClickWatchVideo);
    b.method("bttnUnlockClicked", &UnlockLevelMenuLocalize::bttnUnlockClicked);
  });
}
