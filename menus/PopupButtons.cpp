/*
 * Close only changes the state and leaves the object alone; CloseNotice and Dismiss also destroy
 * the whole popup from its root.
 */
#include "menus/PopupButtons.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "menus/MenuSounds.h"

void PopupButtons::start() {
  // Without a message the template's own text stays.
  if (engine::Text* t = messageText.get(); t && !Constants::POPUP_MESSAGE.empty()) t->setText(Constants::POPUP_MESSAGE);
}

void PopupButtons::Close() {
  GameManager& gm = GameManager::Instance();
  gm.ChangeState(SoundState::BUTTONCLICKSOUND);
  gm.ChangeState(gm.previousGameState);
}

void PopupButtons::CloseNotice() {
  // A second tap would otherwise ask for the previous state again, after the first had already
  // changed it.
  if (closed_) return;
  closed_ = true;
  Close();
  world()->destroy(object().root());
}

void PopupButtons::Dismiss() {
  playClickClip();
  world()->destroy(object().root());
}

void PopupButtons::registerType() {
  engine::registerComponent<PopupButtons>("PopupButtons", [](auto& b) {
    b.field("messageText", &PopupButtons::messageText);
    b.method("Close", &PopupButtons::Close);
    b.method("Dismiss", &PopupButtons::Dismiss);
    b.method("CloseNotice", &PopupButtons::CloseNotice);
  });
}
