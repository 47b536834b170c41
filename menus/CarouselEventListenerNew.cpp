/*
 * Runs a three-slot carousel of episode cards and the choice of an episode. start() records where
 * each card stands, and the slide methods change `i` and send the cards to those recorded places,
 * so start() must come first. `i` and UserPrefs::currentFontEpisode are set together and name the
 * slot in front. The card buttons and the next button all lead to selectEpisode(), which slides,
 * opens a popup or moves on to the next menu; the purchase itself is made in UnlockEpisdoe().
 */
#include "menus/CarouselEventListenerNew.h"

#include <string>

#include "core/CheckedIndex.h"
#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "menus/EpisodeLevelStatus.h"
#include "menus/MenuManager.h"
#include "menus/MenuSounds.h"
#include "services/GAManager.h"

namespace {
// Which episode each carousel slot holds, and the slot of each episode.
constexpr std::array<int, 3> kEpisodeOfSlot = {1, 3, 2};
// Must stay the index of the 3 in `kEpisodeOfSlot`.
constexpr int kEpisode3Slot = 1;

void show(const engine::Ref<engine::SceneObject>& obj, bool on) {
  if (engine::SceneObject* o = obj.get()) o->setActive(on);
}
}  // namespace

// The order must match `kEpisodeOfSlot` (1, 3, 2). An entry is null when its reference is empty,
// so callers test each card.
std::array<engine::SceneObject*, 3> CarouselEventListenerNew::cards() const {
  return {episode1.get(), episode3.get(), episode2.get()};
}

void CarouselEventListenerNew::start() {
  // The flag is tested first, so the unlock is logged and announced once: 8 open levels are not
  // enough, 9 are. It comes before refreshOverlays() so that the lock is already gone when the
  // overlays are set.
  if (!UserPrefs::episodeUnlockArray[1] && UserPrefs::unlockLevelsArrays[0] > 8) {
    UserPrefs::episodeUnlockArray[1] = true;
    GAManager::Instance().LogDesignEvent("EpisodeUnlocked:Success:EpisodeNo.:2");
    GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::NEWEPISODEUNLOCKED);
  }
  refreshOverlays();
  auto c = cards();
  for (size_t s = 0; s < c.size(); ++s)
    if (c[s]) {
      // The cards still stand as laid out, so slot s gives place s and place 0 is the front.
      // Recording them after a slide would mix up the places.
      places_[s] = c[s]->localPosition();
      scales_[s] = c[s]->transform().scale;
    }
  // Entry puts episode 1 in front and sets the slide time to 1, whatever the registered fields `i`
  // and `speed` held before.
  i = 0;
  UserPrefs::currentFontEpisode = 0;
  speed = 1;
  UserPrefs::Save();
}

void CarouselEventListenerNew::refreshOverlays() {
  show(episode1LockedSprite, !UserPrefs::episodeUnlockArray[0]);
  show(episode2LockedSprite, !UserPrefs::episodeUnlockArray[1]);
  show(episode3LockedSprite, !UserPrefs::episodeUnlockArray[2]);
}

// `episode` must be 1 to 3, as it is used as an index without a check. Episode 1 counts as open
// whatever its flag says.
void CarouselEventListenerNew::selectEpisode(int episode) {
  const bool open = episode == 1 || UserPrefs::episodeUnlockArray[static_cast<size_t>(episode - 1)];
  if (episode == 3) {
    // A card that is not in front is only brought there; it takes another click to choose it.
    // Either neighbour is one step away: from slot 0 SlideLeft() gives 1, from slot 2 SlideRight()
    // gives 1.
    if (i != kEpisode3Slot) {
      if (i == 0)
        SlideLeft();
      else
        SlideRight();
      return;
    }
    if (!open) {
      // No coins are taken here. The price only decides which popup opens, and its message is set
      // before the state change so that it is ready by then.
      if (UserPrefs::totalCoins < Constants::episodePriceArray[2]) {
        Constants::POPUP_MESSAGE = "You don't have enough coins\nto unlock this episode";
        GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::OUTOFCOINSWHEELUPGRADE);
      } else {
        Constants::POPUP_MESSAGE = "Do you want to unlock this episode?";
        GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::EPISODEUNLOCK);
      }
      return;
    }
  }
  // Only episode 2 can get here locked: episode 1 is always open and a locked episode 3 has
  // returned above.
  if (!open) {
    GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::EPISODELOCKED);
    return;
  }
  // The episode and its open level are stored before the menu switches, so the next menu finds
  // them in place.
  UserPrefs::currentEpisode = episode;
  GAManager::Instance().LogDesignEvent("EpisodeSelectionMenu:Episode" + std::to_string(episode) + ":Selected");
  UserPrefs::currentLevel = UserPrefs::unlockLevelsArrays[static_cast<size_t>(episode - 1)];
  playClickState();
  MenuManager::Instance().SwitchNextMenu();
}

void CarouselEventListenerNew::Episode1Clicked() {
  // Saving after the call covers each way out of selectEpisode(), including the early returns.
  selectEpisode(1);
  UserPrefs::Save();
}
void CarouselEventListenerNew::Episode2Clicked() {
  selectEpisode(2);
  UserPrefs::Save();
}
void CarouselEventListenerNew::Episode3Clicked() {
  selectEpisode(3);
  UserPrefs::Save();
}

void CarouselEventListenerNew::nextBtnClicked() {
  // A slot outside 0 to 2 falls back to slot 0, which is episode 1.
  auto slot = checkedIndex(UserPrefs::currentFontEpisode, kEpisodeOfSlot.size(), "UserPrefs.currentFontEpisode");
  selectEpisode(kEpisodeOfSlot[slot.value_or(0)]);
  UserPrefs::Save();
}

void CarouselEventListenerNew::SlideLeft() {
  i = (i + 1) % 3;
  UserPrefs::currentFontEpisode = i;
  moveCards();
}

void CarouselEventListenerNew::SlideRight() {
  // Wraps by hand, since (0 - 1) % 3 is -1 in C++ and not 2.
  i = i == 0 ? 2 : i - 1;
  UserPrefs::currentFontEpisode = i;
  moveCards();
}

// The card in front takes the front place; the others keep their order around it.
void CarouselEventListenerNew::moveCards() {
  auto c = cards();
  for (int s = 0; s < 3; ++s) {
    engine::SceneObject* card = c[static_cast<size_t>(s)];
    if (!card) continue;
    // Counts the steps from the front slot and keeps the result in 0 to 2. With i = 1, slot 0 goes
    // to place 2, slot 1 to the front and slot 2 to place 1.
    const auto place = static_cast<size_t>(((s - i) % 3 + 3) % 3);
    // A quick second slide would otherwise leave two tweens pulling the same card to different
    // places.
    engine::tween::cancelAll(*card);
    engine::tween::moveLocal(*card, places_[place], speed).setEase(engine::Ease::OutCubic);
    engine::tween::scale(*card, scales_[place], speed).setEase(engine::Ease::OutCubic);
    if (place == 0) card->setAsLastSibling();  // the front card draws over the others
  }
}

void CarouselEventListenerNew::vehicleBtnClicked() {
  MenuManager::Instance().SwitchPreviousMenu();
  UserPrefs::Save();
}

void CarouselEventListenerNew::ShowSettingMenu() {
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::LEVELSETTINGS);
}

void CarouselEventListenerNew::UnlockEpisdoe(int episode) {
  // Subtracting a long long keeps even the lowest int from overflowing before the range check.
  auto e = checkedIndex(episode - 1LL, UserPrefs::episodeUnlockArray.size(), "UnlockEpisdoe: episode");
  if (!e) return;
  const int price = Constants::EpisodePrice(episode);
  if (UserPrefs::totalCoins < price) return;
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(SoundState::BUTTONCLICKSOUND);
  // Returns to the state held in `previousGameState` before the coins are taken and the flag is
  // set.
  gm.ChangeState(gm.previousGameState);
  gm.SubtractCoins(price);
  UserPrefs::episodeUnlockArray[*e] = true;
  refreshOverlays();
  // CheckStatus() reads the unlock flags, so it must follow the change above.
  if (auto* status = world()->findObjectOfType<EpisodeLevelStatus>()) status->CheckStatus();
  bool all = true;
  for (bool open : UserPrefs::episodeUnlockArray) all = all && open;
  // Set once the last closed episode opens; nothing here clears it again.
  if (all) UserPrefs::isAllEpisdoesUnlock = true;
  UserPrefs::Save();
}

void CarouselEventListenerNew::updateOverlay() {
  refreshOverlays();
  UserPrefs::Save();
}

void CarouselEventListenerNew::Zee() { UserPrefs::Save(); }

// The names are plain strings and keep the methods' spelling, so renaming a method does not change
// them.
void CarouselEventListenerNew::registerType() {
  engine::registerComponent<CarouselEventListenerNew>("CarouselEventListenerNew", [](auto& b) {
    b.field("episode1", &CarouselEventListenerNew::episode1);
    b.field("episode2", &CarouselEventListenerNew::episode2);
    b.field("episode3", &CarouselEventListenerNew::episode3);
    b.field("episode1LockedSprite", &CarouselEventListenerNew::episode1LockedSprite);
    b.field("episode2LockedSprite", &CarouselEventListenerNew::episode2LockedSprite);
    b.field("episode3LockedSprite", &CarouselEventListenerNew::episode3LockedSprite);
    b.field("i", &CarouselEventListenerNew::i);
    b.field("speed", &CarouselEventListenerNew::speed);
    b.method("Episode1Clicked", &CarouselEventListenerNew::Episode1Clicked);
    b.method("Episode2Clicked", &CarouselEventListenerNew::Episode2Clicked);
    b.method("Episode3Clicked", &CarouselEventListenerNew::Episode3Clicked);
    b.method("nextBtnClicked", &CarouselEventListenerNew::nextBtnClicked);
    b.method("SlideLeft", &CarouselEventListenerNew::SlideLeft);
    b.method("SlideRight", &CarouselEventListenerNew::SlideRight);
    b.method("vehicleBtnClicked", &CarouselEventListenerNew::vehicleBtnClicked);
    b.method("ShowSettingMenu", &CarouselEventListenerNew::ShowSettingMenu);
    b.method("UnlockEpisdoe", &CarouselEventListenerNew::UnlockEpisdoe);
    b.method("updateOverlay", &CarouselEventListenerNew::updateOverlay);
    b.method("Zee", &CarouselEventListenerNew::Zee);
  });
}
