// surgery/DragHandlerStitching.h — the suture needle's drag. The needle follows the finger; a
// stitch point that takes it during the drop keeps it centred on itself, anywhere else it goes
// back to where the drag began. While dragged it lets pointer hits through so the point beneath
// gets the drop. A second finger on the needle does not take it from the first.
// Dependencies: engine/core, engine/ui, core/SoundManager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

class DragHandlerStitching : public engine::Component,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler {
 public:
  static inline engine::Ref<engine::SceneObject> beingDragged;
  engine::Vec3 startPosition;
  engine::Ref<engine::SceneObject> prevParent;

  void onBeginDrag(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;
  void onEndDrag(const engine::PointerEventData& e) override;
  void onDisable() override;

  static void registerType();

 private:
  void letGo();
  static constexpr int kNoPointer = -1000;
  int dragPointer_ = kNoPointer;
};
