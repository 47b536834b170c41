// surgery/DragHandlerCardicArrest.h — a defibrillator pad the finger carries to the chest. While
// dragged it follows the pointer and lets pointer hits through, so the target beneath receives the
// drop; at the drag's end it sits centred on a target that took it. A drag begins only on the pad,
// so the pad is always carried from where it lies in one press; a press landing on a mark moves
// nothing. Let go within reach of its own mark (surgery/Placing: half again as far under Steady
// hand and in Kids mode) it snaps onto it; let go anywhere else it glides back to where the drag
// began, and let go beside its own mark that is a slip, with the message saying where it goes.
// A drag cut short (a pause, focus lost, the back key) sends it back with no slip. Only the first
// finger down carries a pad: a second finger's drag moves nothing.
// Under Tap to place a tap on the pad picks it (`picked`, it shows lifted) and a tap on its mark
// lays it there (ItemToBePlacedcardicArrest); a tap on the picked pad again puts it down.
// `beingDragged` (class-wide) is the pad in the finger, read by the targets at the drop.
// Switched off mid-drag, it lets go as a drag end would.
// Dependencies: engine/core, engine/ui, engine/tween, core/SoundManager, core/ControlScheme,
// surgery/Gestures, surgery/Placing, surgery/ItemToBePlacedcardicArrest.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

class ItemToBePlacedcardicArrest;

class DragHandlerCardicArrest : public engine::Component,
                                public engine::BeginDragHandler,
                                public engine::DragHandler,
                                public engine::EndDragHandler,
                                public engine::PointerClickHandler {
 public:
  static constexpr const char* kWhere = "Bring the pad to its dashed mark on the chest.";
  static constexpr float kPickedScale = 1.12f;  // how a pad picked under Tap to place shows

  static inline engine::Ref<engine::SceneObject> beingDragged;
  static inline engine::Ref<DragHandlerCardicArrest> picked;
  engine::Vec3 startPosition;
  engine::Ref<engine::SceneObject> prevParent;

  void awake() override;
  void onDisable() override;
  void onBeginDrag(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;
  void onEndDrag(const engine::PointerEventData& e) override;
  void onPointerClick(const engine::PointerEventData& e) override;

  // The pad taken by `target`: parented there and glided to its centre.
  void settleOn(engine::SceneObject& target);
  // Puts a pad picked under Tap to place down again.
  void unpick();

  static void registerType();

 private:
  void letGo();
  ItemToBePlacedcardicArrest* ownMark() const;
  void glideBack();
  bool dragging_ = false;
};
