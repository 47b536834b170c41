// surgery/ItemToBePlacedStitching.h — the drop target of a stitch point. The needle dropped on a
// free point becomes its child (centred there at the end of the drag), the point's
// StitchingWound makes the stitch and the next point is offered. A point that holds something, or
// that has had its stitch, refuses further drops: a double drop makes one stitch, and the needle
// brought back to a point it has left stitches nothing twice.
// Dependencies: engine/core, engine/ui, surgery/StitchingWound, surgery/DragHandlerStitching.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEvents.h"

class ItemToBePlacedStitching : public engine::Component, public engine::DropHandler {
 public:
  engine::Ref<engine::SceneObject> nextStitch;

  // The point's first child (the needle once stitched), or null.
  engine::SceneObject* item() const;

  void onDrop(const engine::PointerEventData& e) override;

  static void registerType();

 private:
  bool stitched_ = false;  // kept after the needle moves on to the next point
};
