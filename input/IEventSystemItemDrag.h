// input/IEventSystemItemDrag.h — lets one finger drag a UI element over its canvas, optionally on
// one axis only, and optionally glide it back to where it started when the finger lifts.
//
// A drag starts at the press (the element jumps by `_Offset` so the finger does not cover it) and
// ends at the release; the engine's begin/end drag events are not used. Only the pointer that
// pressed moves the element, so a second finger passing over it changes nothing. The glide back
// grows its factor from 0 by `MoveBackSpeed` per second and interpolates from where the element is
// each frame, so it lands exactly on the target (within a second at the default speed) and ends
// on the frame after. Four notifications, no arguments: PointerStart, PointerDragged,
// PointerReleased (also from SetItemToOrigin), ObjectBackToOrigin.
//
// An element dropped (without the glide back) with its centre beyond the screen edge goes back to
// its start position, since no finger could reach it there.
// Switched off while held, the hold ends as a release would (the engine drops the lifted finger's
// event for a disabled component, which would leave the element held for good); a glide then
// waits until it is switched on again.
// Dependencies: engine/core, engine/data (BoundEvent), engine/ui (events, conversions).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/BoundEvent.h"
#include "engine/ui/PointerEvents.h"

enum class DragDirection : int32_t { horizontal = 0, vertical = 1, both = 2 };

class IEventSystemItemDrag : public engine::Component,
                             public engine::PointerDownHandler,
                             public engine::DragHandler,
                             public engine::PointerEnterHandler,
                             public engine::PointerUpHandler,
                             public engine::DropHandler {
 public:
  // The glide has arrived within this squared distance (about 0.00001 units).
  static constexpr float kArrivedSquared = 1e-10f;

  engine::BoundEvent PointerStart;
  engine::BoundEvent PointerDragged;
  engine::BoundEvent PointerReleased;
  engine::BoundEvent ObjectBackToOrigin;
  bool ReturnToOrigin = false;
  float MoveBackSpeed = 1;
  engine::Ref<engine::SceneObject> _CustomStartPosition;
  DragDirection _DragDirection = DragDirection::both;
  engine::Vec3 _Offset;

  engine::Vec3 _startPosition;
  bool moveBackToOrigin = false;
  engine::Ref<engine::SceneObject> _rectTransform;
  int32_t _pointerId = -1;
  bool _drag = false;
  float interplateValue = 0;

  void SetItemToOrigin();
  void SetItemCustomStartToCurrentPoint();
  void SetOrigin(engine::SceneObject* transform);
  void DragWithOffset2(const engine::PointerEventData& e);

  void start() override;
  void update() override;
  void onDisable() override;
  void onPointerDown(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;
  void onPointerEnter(const engine::PointerEventData&) override {}
  void onPointerUp(const engine::PointerEventData& e) override;
  void onDrop(const engine::PointerEventData&) override {}

  static void registerType();

 private:
  void release();
  void glide();
  bool onScreen(const engine::SceneObject& self) const;
};
