// surgery/GlassToBePlaced.h — one glass shard in the wound. Touched (or entered by the finger
// dragging the forceps) while no other shard is carried, it is carried at the forceps' tips
// (`OffSetPosition` from the finger, in reference pixels) until its 3D trigger area meets the tray
// tagged "tray" (the kidney dish); there it is laid at the tray's next free place and counted. The
// frame the count reaches `NoOfGlasses`, exactly one shard ends the current task and the count
// starts again at 0.
//
// Only a carry lays a shard (surgery/Gestures): the press that took it must still be down when it
// reaches the dish, so a shard left in the tips by a tap and a new press landing on the dish lay
// nothing. Under Tap to place a tap on the shard takes it and a tap on the dish lays it. Under
// Steady hand (and in Kids mode) the dish reaches half again as far (surgery/Placing) and a shard
// let go within that reach snaps into it.
//
// Let go anywhere else, the shard glides back to its own spot in the wound (even when the screen
// was resized meanwhile) and frees the forceps; let go beside the dish it is also a slip, with the
// message saying where it goes. A press cut short (a pause, focus lost) sends it home with no
// slip. A second finger on another shard while one is carried takes nothing. The finger takes the
// shard it is over: one taken only by passing over it on the way goes home when the finger comes
// onto another free shard, while one pressed on stays held. A shard laid in the tray stays there
// and counts once.
//
// A tray with no free place left does not take the shard: it stays carried, uncounted, and the
// release of the finger over that tray puts it back home (and frees the forceps).
// The count and the carried flag start at 0/false with every load of a level.
// Dependencies: engine/core, engine/physics, engine/ui, engine/tween, surgery/OperationTray,
// surgery/GlassPieceParents, surgery/CutAndWoundManager, surgery/Gestures, surgery/Placing.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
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
  static constexpr const char* kWhere = "Carry it all the way into the dish.";

  void onPointerDown(const engine::PointerEventData& e) override { pickUp(e, true); }
  void onPointerEnter(const engine::PointerEventData& e) override { pickUp(e, false); }
  void onBeginDrag(const engine::PointerEventData&) override {}
  void onDrag(const engine::PointerEventData&) override {}
  void onEndDrag(const engine::PointerEventData& e) override;
  void onContactBegin3D(engine::SceneObject& other) override;
  void onContactEnd3D(engine::SceneObject& other) override;

  void isSitExit();

  static void registerType();

 private:
  void pickUp(const engine::PointerEventData& e, bool pressed);
  void letHitsThrough(bool through);
  void followFinger(const engine::PointerState& p);
  // The first finger lifted while this shard is in the tips: laid, kept (the taking tap under Tap
  // to place) or sent home.
  void onLetGo(const engine::PointerState& p);
  void glideHome();
  void layIn(engine::SceneObject& dish);
  engine::SceneObject* dish() const;
  bool overFullTray_ = false;
  engine::Placement home_;
  // The shard in the tips, and whether the finger only passed over it (it was not pressed on).
  static inline engine::Ref<GlassToBePlaced> carried_;
  static inline bool carriedInPassing_ = false;
  static inline uint64_t carryPress_ = 0;  // the press that took the carried shard
};
