#include "surgery/ItemToBePlacedStitching.h"

#include "engine/data/TypeRegistry.h"
#include "surgery/DragHandlerStitching.h"
#include "surgery/StitchingWound.h"

engine::SceneObject* ItemToBePlacedStitching::item() const {
  const auto& kids = object().children();
  return kids.empty() ? nullptr : kids.front().get();
}

void ItemToBePlacedStitching::onDrop(const engine::PointerEventData&) {
  if (item() || stitched_) return;
  engine::SceneObject* needle = DragHandlerStitching::beingDragged.get();
  if (!needle) return;  // something other than the needle was dropped here
  stitched_ = true;
  needle->setParent(&object(), true);
  if (auto* wound = object().getComponent<StitchingWound>()) wound->Stitch();
  if (nextStitch) nextStitch->setActive(true);
}

void ItemToBePlacedStitching::registerType() {
  engine::registerComponent<ItemToBePlacedStitching>("ItemToBePlacedStitching", [](auto& b) {
    b.field("nextStitch", &ItemToBePlacedStitching::nextStitch);
  });
}
