/*
 * Shows a task's message in the wording of the control scheme in effect. The caller's text is kept
 * unchanged in message_, so a change of scheme rewords the original and not an already reworded
 * text.
 */
#include "hud/MessageBox.h"

#include "core/ControlScheme.h"
#include "core/GameWorld.h"
#include "core/TapWordings.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"

void MessageBox::ShowMessage(std::string Message) {
  if (engine::SceneObject* box = messageBoxRect.get()) box->setActive(true);
  message_ = std::move(Message);
  showWorded();
}

void MessageBox::showWorded() {
  wordedFor_ = static_cast<int>(controlscheme::effective());
  if (engine::Text* t = text.get()) t->setText(tapwordings::forScheme(message_));
}

void MessageBox::update() {
  // A negative wordedFor_ means no message has been given yet, so there is nothing to reword.
  if (wordedFor_ >= 0 && wordedFor_ != static_cast<int>(controlscheme::effective())) showWorded();
}

void MessageBox::HideMessage() {
  if (engine::SceneObject* box = messageBoxRect.get()) box->setActive(false);
}

void MessageBox::registerType() {
  // Clears the static reference together with the other level statics.
  engine::registerStaticReset(
      "MessageBox", [] { instance.reset(); }, GameWorld::kLevelStatics);
  engine::registerComponent<MessageBox>("MessageBox", [](auto& b) {
    b.field("messageBoxRect", &MessageBox::messageBoxRect);
    b.field("text", &MessageBox::text);
    b.method("ShowMessage", &MessageBox::ShowMessage);
    b.method("HideMessage", &MessageBox::HideMessage);
  });
}
