// surgery/Forceps.h — the forceps picture: it follows the finger (tips at the pivot), looks closed
// while the finger is down and open after release, and rests wholly on screen when the finger has
// lifted. Once dragged it lets pointer hits through for the rest of the level, so the shards
// beneath it hear the finger enter them; levels let hits through from the start.
// Dependencies: engine/core, engine/ui.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/PointerEvents.h"

class Forceps : public engine::Component,
                public engine::PointerDownHandler,
                public engine::PointerUpHandler,
                public engine::BeginDragHandler,
                public engine::DragHandler {
 public:
  engine::SpriteRef DownSprite;
  engine::SpriteRef UpSprite;

  void update() override;
  void onPointerDown(const engine::PointerEventData& e) override;
  void onPointerUp(const engine::PointerEventData& e) override;
  void onBeginDrag(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;

  static void registerType();

 private:
  void followPointer();
  void show(const engine::SpriteRef& look);
};
