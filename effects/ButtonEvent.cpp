/*
 * Hooks Start_Game to the click of the Button on its own object; the handler then switches three
 * objects, the typing sound off, the timer display on and itself off.
 */
#include "effects/ButtonEvent.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "hud/HUDManager.h"

void ButtonEvent::start() {
  auto* button = object().getComponent<engine::Button>();
  if (!button) {
    engine::Log::warn("ButtonEvent on " + object().path() + " has no Button to listen to");
    return;
  }
  // The listener holds a Ref and looks it up at each click, so a click after this component is
  // gone does nothing.
  engine::Ref<ButtonEvent> self(this);
  button->onClick.addListener([self] {
    if (ButtonEvent* s = self.get()) s->Start_Game();
  });
}

void ButtonEvent::Start_Game() {
  // An unset sound or a missing HUD skips only its own step; the button still hides.
  if (engine::AudioSource* s = TextTypeSound.get()) s->object().setActive(false);
  if (HUDManager* hud = HUDManager::get())
    if (engine::SceneObject* display = hud->Timer_Hud.get()) display->setActive(true);
  object().setActive(false);
}

void ButtonEvent::registerType() {
  engine::registerComponent<ButtonEvent>("ButtonEvent", [](auto& b) {
    b.field("TextTypeSound", &ButtonEvent::TextTypeSound);
    b.method("Start_Game", &ButtonEvent::Start_Game);
  });
}
