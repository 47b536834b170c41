#include "surgery/Forceps.h"

#include <optional>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

void Forceps::followPointer() {
  const engine::PointerState p = world()->input().primaryPointer();
  if (!p.seen) return;
  std::optional<engine::Vec3> at = engine::ui::screenToCanvasWorld(object(), p.position);
  object().setWorldPosition(at ? *at : engine::Vec3(p.position, 0));
  // Resting where a finger last lifted (the tray slot that gave them), they show whole.
  if (!p.held) engine::ui::keepOnScreen(object());
}

void Forceps::show(const engine::SpriteRef& look) {
  if (look.empty()) return;
  if (auto* image = object().getComponent<engine::Image>()) image->sprite = look;
}

void Forceps::update() {
  followPointer();
  // They take no pointer hits when the shards beneath must feel the finger: the finger held
  // closes them all the same.
  const engine::PointerState p = world()->input().primaryPointer();
  if (p.seen && (p.wentDown || p.wentUp)) show(p.held ? DownSprite : UpSprite);
}
void Forceps::onPointerDown(const engine::PointerEventData&) { show(DownSprite); }
void Forceps::onPointerUp(const engine::PointerEventData&) { show(UpSprite); }
void Forceps::onDrag(const engine::PointerEventData&) { followPointer(); }

void Forceps::onBeginDrag(const engine::PointerEventData&) {
  if (auto* group = object().getComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
}

void Forceps::registerType() {
  engine::registerComponent<Forceps>("Forceps", [](auto& b) {
    b.field("DownSprite", &Forceps::DownSprite);
    b.field("UpSprite", &Forceps::UpSprite);
  });
}
