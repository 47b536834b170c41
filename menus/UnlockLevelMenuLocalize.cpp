/*
 * Fills in the popup once, from the game state at the moment it starts, and handles its close,
 * video and unlock taps. UserPrefs::currentFontEpisode picks both the price shown and the episode
 * bought, so the two mappings must stay in step. The purchase itself is left to the carousel,
 * which is looked up by tag at the tap; no coins are checked or taken here.
 */
#include "menus/UnlockLevelMenuLocalize.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "menus/CarouselEventListenerNew.h"
#include "menus/CoinBalance.h"
#include "menus/LevelSelectionMenuListnerNew.h"

void UnlockLevelMenuLocalize::start() {
  const bool episode = GameManager::Instance().currentGameState == GameState::EPISODEUNLOCK;
  if (engine::Text* t = messageText.get()) {
    // The number is capped at the last level of an episode: with 10 levels per episode and 10
    // unlocked, min(11, 10) still names level 10.
    const int next = std::min(LevelSelectionMenuListnerNew::unlockedLevel() + 1, Constants::levelsPerEpisode());
    if (!episode)
      t->setText(kLevelMessage + std::to_string(next) + ".");
    else
      t->setText(Constants::POPUP_MESSAGE.empty() ? std::string(kEpisodeMessage) : Constants::POPUP_MESSAGE);
  }
  if (auto* b = unlockButton.get()) b->setActive(episode);
  if (auto* b = videoButton.get()) b->setActive(!episode);
  if (engine::Text* t = priceText.get()) {
    const int price = frontEpisodePrice();
    // A price of 0 is still shown; only -1, meaning no episode to buy, hides the line during an
    // episode unlock.
    t->object().setActive(episode && price >= 0);
    if (price >= 0) t->setText("Price: " + CoinBalance::format(price) + " coins");
  }
}

int UnlockLevelMenuLocalize::frontEpisodePrice() {
  // Same mapping as bttnUnlockClicked: the front place 1 holds episode 3, place 2 episode 2.
  const int episode = UserPrefs::currentFontEpisode == 1 ? 3 : UserPrefs::currentFontEpisode == 2 ? 2 : 0;
  // Episodes count from 1 but the array from 0: front place 1 gives episode 3 and reads index 2.
  // Any place other than 1 or 2 gives 0 and returns before the array is touched.
  return episode ? Constants::episodePriceArray[static_cast<size_t>(episode - 1)] : -1;
}

void UnlockLevelMenuLocalize::btnCloseClicked() {
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::LEVELSELECTIONMENU);
}

// Destroys from the root so that the whole popup goes, not just this object, and leaves the game
// state unchanged, unlike btnCloseClicked.
void UnlockLevelMenuLocalize::OnClickWatchVideo() { world()->destroy(object().root()); }

void UnlockLevelMenuLocalize::bttnUnlockClicked() {
  engine::SceneObject* menu = world()->findWithTag("EpisodeMenu");
  auto* carousel = menu ? menu->getComponent<CarouselEventListenerNew>() : nullptr;
  // Without the tagged menu or its carousel component the tap does nothing and the popup stays as
  // it is.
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
    default: break;
  }
}

void UnlockLevelMenuLocalize::registerType() {
  engine::registerComponent<UnlockLevelMenuLocalize>("UnlockLevelMenuLocalize", [](auto& b) {
    b.field("messageText", &UnlockLevelMenuLocalize::messageText);
    b.field("unlockButton", &UnlockLevelMenuLocalize::unlockButton);
    b.field("videoButton", &UnlockLevelMenuLocalize::videoButton);
    b.field("priceText", &UnlockLevelMenuLocalize::priceText);
    b.method("btnCloseClicked", &UnlockLevelMenuLocalize::btnCloseClicked);
    b.method("OnClickWatchVideo", &UnlockLevelMenuLocalize::OnClickWatchVideo);
    b.method("bttnUnlockClicked", &UnlockLevelMenuLocalize::bttnUnlockClicked);
  });
}
