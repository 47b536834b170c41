// surgery/DragHandlerCardicArrest.h — a defibrillator pad the finger carries to the chest. While
// dragged it follows the pointer and lets pointer hits through, so the target beneath receives the
// drop; at the drag's end it sits centred on a target that took it, or goes back to where the drag
// began. `beingDragged` (class-wide) is the pad in the finger, read by the targets at the drop.
// Switched off mid-drag, it lets go as a drag end would.
// Dependencies: engine/core, engine/ui, core/SoundManager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

class DragHandlerCardicArrest : public engine::Component,
                                public engine::BeginDragHandler,
                                public engine::DragHandler,
                                public engine::EndDragHandler {
 public:
  static inline engine::Ref<engine::SceneObject> beingDragged;
  engine::Vec3 startPosition;
  engine::Ref<engine::SceneObject> prevParent;

  void awake() override;
  void onDisable() override;
  void onBeginDrag(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;
  void onEndDrag(const engine::PointerEventData& e) override;

  static void registerType();

 private:
  void letGo();
  bool dragging_ = false;
};
