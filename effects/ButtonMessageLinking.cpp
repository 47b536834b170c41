/*
 * Connects the Button on its own object to the level's message box: start adds the click listener,
 * and a click goes through ShowMessage to the box.
 */
#include "effects/ButtonMessageLinking.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "hud/MessageBox.h"

void ButtonMessageLinking::start() {
  // Without a Button on this same object no listener is added, and the warning gives the object's
  // path so it can be found in the scene.
  auto* button = object().getComponent<engine::Button>();
  if (!button) {
    engine::Log::warn("ButtonMessageLinking on " + object().path() + " has no Button to listen to");
    return;
  }
  engine::Ref<ButtonMessageLinking> self(this);
  button->onClick.addListener([self] {
    if (ButtonMessageLinking* s = self.get()) {
      engine::Log::info("Event Called");
      s->ShowMessage();
    }
  });
}

void ButtonMessageLinking::ShowMessage() {
  // The text is read at click time, so a change made after start shows on the next click.
  if (MessageBox* box = MessageBox::get()) box->ShowMessage(Message_To_Show_OnClick);
}

void ButtonMessageLinking::registerType() {
  engine::registerComponent<ButtonMessageLinking>("ButtonMessageLinking", [](auto& b) {
    b.field("Message_To_Show_OnClick", &ButtonMessageLinking::Message_To_Show_OnClick);
    b.method("ShowMessage", &ButtonMessageLinking::ShowMessage);
  });
}
