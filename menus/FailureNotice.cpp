/*
 * Keeps at most one notice in the world: Show() reuses the one it finds or makes one from the
 * template, then sets its texts. The button and the back key both end in OnBack(), where `quits`
 * decides between leaving the game and removing the notice.
 */
#include "menus/FailureNotice.h"

#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/PlatformServices.h"
#include "menus/MenuManager.h"
#include "menus/MenuSounds.h"

FailureNotice* FailureNotice::Show(const std::string& message, After after) {
  engine::World* w = GameWorld::world();
  if (!w) return nullptr;
  FailureNotice* notice = w->findObjectOfType<FailureNotice>();
  if (!notice) {
    engine::SceneObject* made = GameWorld::resources().instantiate(*w, kTemplate);
    notice = made ? made->getComponent<FailureNotice>() : nullptr;
    if (!notice) {
      // A template without the component is removed again, or a dead overlay would stay on screen.
      if (made) w->destroy(made);
      engine::Log::error("FailureNotice: '" + std::string(kTemplate) + "' cannot be shown; the notice was: " + message);
      return nullptr;
    }
    w->keepAcrossLoads(made);
  }
  // Once a notice quits it keeps doing so: a later Close message changes the text, but the button
  // still says Quit.
  notice->quits = notice->quits || after == After::Quit;
  if (engine::Text* t = notice->messageText.get()) t->setText(message);
  if (engine::Text* t = notice->buttonLabel.get()) t->setText(notice->quits ? "Quit" : "OK");
  return notice;
}

bool FailureNotice::IsShowing() {
  engine::World* w = GameWorld::world();
  return w && w->findObjectOfType<FailureNotice>();
}

void FailureNotice::update() {
  // With a MenuManager present the key is left to it, so one press is not handled twice.
  if (!MenuManager::HasInstance() && world()->input().backPressed()) OnBack();
}

void FailureNotice::OnButton() {
  playClickClip();
  OnBack();
}

void FailureNotice::OnBack() {
  if (quits) {
    if (auto* services = engine::PlatformServices::of(*world()))
      services->quit();
    else
      engine::Log::warn("FailureNotice: no platform services; cannot quit");
    return;
  }
  world()->destroy(object().root());
}

void FailureNotice::registerType() {
  engine::registerComponent<FailureNotice>("FailureNotice", [](auto& b) {
    b.field("messageText", &FailureNotice::messageText);
    b.field("buttonLabel", &FailureNotice::buttonLabel);
    b.field("quits", &FailureNotice::quits);
    b.method("OnButton", &FailureNotice::OnButton);
  });
}
