// surgery/GlassToBePlaced.h — one glass shard in the wound. Touched (or entered by the finger
// dragging the forceps) while no other shard is carried, it is carried at the forceps' tips
// (`OffSetPosition` from the finger, in reference pixels) until its 3D trigger area meets the tray
// tagged "tray"; there
// it is laid at the tray's next free place and counted. The frame the count reaches
// `NoOfGlasses`, exactly one shard ends the current task and the count starts again at 0.
// A drag that began on the shard and ends outside the tray puts it back where it started and
// frees the forceps (left held, no shard could be touched up again). A second finger on another
// shard while one is carried takes nothing. The finger takes the shard it is over: one taken only
// by passing over it on the way goes home when the finger comes onto another free shard, while
// one pressed on stays held. A shard laid in the tray stays there and counts once. A shard sent
// home goes to its own spot in the wound even when the screen was resized meanwhile.
//
// A tray with no free place left does not take the shard: it stays carried, uncounted, and the
// release of the finger over that tray puts it back home (and frees the forceps).
// The count and the carried flag start at 0/false with every load of a level.
// Dependencies: engine/core, engine/physics, engine/ui, surgery/OperationTray,
// surgery/GlassPieceParents, surgery/CutAndWoundManager.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/TriggerHandlers.h"
#include "engine/ui/PointerEvents.h"

class GlassToBePlaced : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerEnterHandler,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler,
                        public engine::ContactHandler3D {
 public:
  int NoOfGlasses = 4;
  static inline int GlassesPaced = 0;
  bool isEntered = false;
  bool isEnteredinCollider = false;
  bool isGlassInTray = false;
  bool jobFinished = false;
  engine::Vec3 originalPosition;
  engine::Ref<engine::SceneObject> previousParent;
  engine::Vec3 OffSetPosition;

  void awake() override { GlassesPaced = 0; }
  void start() override;
  void update() override;
  void onPointerDown(const engine::PointerEventData&) override { pickUp(true); }
  void onPointerEnter(const engine::PointerEventData&) override { pickUp(false); }
  void onBeginDrag(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData&) override {}
  void onEndDrag(const engine::PointerEventData& e) override;
  void onContactBegin3D(engine::SceneObject& other) override;
  void onContactEnd3D(engine::SceneObject& other) override;

  void isSitExit();

  static void registerType();

 private:
  void pickUp(bool pressed);
  void letHitsThrough(bool through);
  bool overFullTray_ = false;
  engine::Placement home_;
  // The shard in the tips, and whether the finger only passed over it (it was not pressed on).
  static inline engine::Ref<GlassToBePlaced> carried_;
  static inline bool carriedInPassing_ = false;
};
