#include "menus/UnlockModesEventListner.h"

#include "core/GameManager.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"

void UnlockModesEventListner::start() {
  const bool free = Constants::GameMode == GAME_MODE::FREE;
  if (auto* l = label_free.get()) l->setActive(free);
  if (auto* l = label_career.get()) l->setActive(!free);
}

void UnlockModesEventListner::onClickCancel() {
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(SoundState::BUTTONCLICKSOUND);
  gm.ChangeState(gm.previousGameState);
}

void UnlockModesEventListner::registerType() {
  engine::registerStaticReset("UnlockModesEventListner", [] { mode = GAME_MODE::NORMAL; });
  engine::registerComponent<UnlockModesEventListner>("UnlockModesEventListner", [](auto& b) {
    b.field("label_free", &UnlockModesEventListner::label_free);
    b.field("label_career", &UnlockModesEventListner::label_career);
    b.method("onClickCancel", &UnlockModesEventListner::onClickCancel);
    b.method("onClickWatchVideo", &UnlockModesEventListner::onClickWatchVideo);
    b.method("onClickUnlockMode", &UnlockModesEventListner::onClickUnlockMode);
  });
}
