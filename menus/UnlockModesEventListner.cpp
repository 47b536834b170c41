/*
 * Words the popup from the class-wide `mode` when it starts, and leaves through the game state on
 * cancel. Since the text is set only in start, a later change of `mode` does not reach a popup
 * that is already open. The watch and unlock handlers are empty here, and exist so that data can
 * bind to them.
 */
#include "menus/UnlockModesEventListner.h"

#include <cctype>

#include "core/GameManager.h"
#include "core/ModeRules.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"

std::string UnlockModesEventListner::modeName(GAME_MODE m) {
  std::string name(toString(m));
  // Starts at 1 to keep the first letter as it is, so "KIDS" becomes "Kids"; an empty name skips
  // the loop. The cast to unsigned char is needed because std::tolower is undefined for negative
  // values.
  for (size_t i = 1; i < name.size(); ++i)
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  return name;
}

// The wording follows the mode tapped, not the mode being played: the main menu sets `mode`
// in the same call that opens the popup, before its first frame.
void UnlockModesEventListner::start() {
  const bool free = mode == GAME_MODE::FREE;
  if (auto* l = label_free.get()) l->setActive(free);
  if (auto* l = label_career.get()) l->setActive(!free);
  if (engine::Text* t = titleText.get()) t->setText("Unlock " + modeName(mode) + " mode");
  if (engine::Text* t = summaryText.get()) t->setText(std::string(moderules::summary(mode)));
}

void UnlockModesEventListner::onClickCancel() {
  GameManager& gm = GameManager::Instance();
  // Plays the click with a sound-only call. previousGameState is read after it returns, so that
  // call must leave the value alone for cancel to reach the right screen.
  gm.ChangeState(SoundState::BUTTONCLICKSOUND);
  gm.ChangeState(gm.previousGameState);
}

void UnlockModesEventListner::registerType() {
  // `mode` is static and outlives each popup, so it needs its own reset.
  engine::registerStaticReset("UnlockModesEventListner", [] { mode = GAME_MODE::NORMAL; });
  engine::registerComponent<UnlockModesEventListner>("UnlockModesEventListner", [](auto& b) {
    b.field("label_free", &UnlockModesEventListner::label_free);
    b.field("label_career", &UnlockModesEventListner::label_career);
    b.field("titleText", &UnlockModesEventListner::titleText);
    b.field("summaryText", &UnlockModesEventListner::summaryText);
    b.method("onClickCancel", &UnlockModesEventListner::onClickCancel);
    b.method("onClickWatchVideo", &UnlockModesEventListner::onClickWatchVideo);
    b.method("onClickUnlockMode", &UnlockModesEventListner::onClickUnlockMode);
  });
}
