#include "hud/MessageBox.h"

#include "core/GameWorld.h"
#include "engine/core/StaticReset.h"
#include "engine/data/TypeRegistry.h"

void MessageBox::ShowMessage(std::string Message) {
  if (engine::SceneObject* box = messageBoxRect.get()) box->setActive(true);
  if (engine::Text* t = text.get()) t->setText(std::move(Message));
}

void MessageBox::HideMessage() {
  if (engine::SceneObject* box = messageBoxRect.get()) box->setActive(false);
}

void MessageBox::registerType() {
  engine::registerStaticReset("MessageBox", [] { instance.reset(); }, GameWorld::kLevelStatics);
  engine::registerComponent<MessageBox>("MessageBox", [](auto& b) {
    b.field("messageBoxRect", &MessageBox::messageBoxRect);
    b.field("text", &MessageBox::text);
    b.method("ShowMessage", &MessageBox::ShowMessage);
    b.method("HideMessage", &MessageBox::HideMessage);
  });
}
