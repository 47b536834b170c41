// input/DraggHandler.h — a hand-held instrument: it follows the finger every frame (or rests where
// the finger was lifted, moved the least to show whole: taken from the tray it first shows at the
// slot that gave it, whatever the screen's shape or the tray's side), leaves copies of `effect`
// along the path of the finger that moves it no closer than `LifeTimeOfeffect` seconds apart, and
// in laser mode plays a laser shot (sound, then `laserAnim` at 0.01 s a frame) where the player
// taps, `DragOffset` (reference pixels) from the finger.
//
// In play it takes no pointer hits (the level data switches its canvas group off): every touch
// reaches the wound beneath, whose points read the finger passing over them, so no drag of its
// own begins and nothing is ever dropped into a slot. No wound point takes it as a child either:
// it stays in its own layer, above the HUD, and cannot vanish with a wound's area when the area
// is put away. Where it does take hits (the drag review scene), a drag of its own lifts it
// (`beingDragged`, hits let through, drawn above its siblings) and its end puts it back where the
// drag began (a parent that took it meanwhile would have it centred: the drop steps are those of
// the needle and the pads); the next frame's follow brings it under the finger again. With two
// fingers on two instruments each follows its own finger, and the end of one drag leaves the
// other's `beingDragged` alone. Switched off or hidden mid-drag, it lets go the same way a drag
// end would. Effect copies go at the top of the instrument's root canvas (drawn, not carried
// along).
// Dependencies: engine/core, engine/data, engine/ui, core/SoundManager, core/GameWorld.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/PointerEvents.h"

class DraggHandler : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
 public:
  static constexpr float kFrameTime = 0.01f;  // seconds per laser frame
  static constexpr float kEffectDepth = 50;   // effects sit this much nearer the viewer

  static inline engine::Ref<engine::SceneObject> beingDragged;
  engine::Vec3 startPosition;
  engine::Ref<engine::SceneObject> prevParent;
  bool isLaser = false;
  engine::TemplateRef effect;
  float LifeTimeOfeffect = 0.5f;
  float nextTimeOfEffect = 0;
  std::vector<engine::SpriteRef> laserAnim;
  engine::Vec3 DragOffset;
  bool isAnimationPlaying = false;

  void OnLaserPointerClick();
  // Shows the instrument at a screen point (kept whole on screen) until the next press, instead of
  // under the finger: a second instrument brought out by the first one's contact would otherwise
  // appear stacked on the first, where that finger was lifted.
  void restAtScreenPoint(engine::Vec2 screen);
  // The same, reached in a short glide from where the instrument is (one let go beside its
  // target goes back to the slot that gave it).
  void glideBackTo(engine::Vec2 screen);
  static constexpr float kGlideTime = 0.3f;
  // Whether press `press` began on the instrument where it rested (at its slot, or on its way
  // back there): taken up from there, not landed on whatever lies beneath.
  bool takenFromRestBy(uint64_t press) const { return press != 0 && press == restPress_; }
  engine::Routine AnimPlay();

  void awake() override;
  void update() override;
  void onDisable() override;
  void onBeginDrag(const engine::PointerEventData& e) override;
  void onDrag(const engine::PointerEventData& e) override;
  void onEndDrag(const engine::PointerEventData& e) override;

  static void registerType();

 private:
  // The world point under the finger that drives this instrument (its drag's pointer, else the
  // primary one); none before any pointer was seen.
  std::optional<engine::Vec3> pointerPosition() const;
  void spawnEffect();
  void leaveTrail();
  // DragOffset is in reference pixels; this is it in world units for the current screen.
  engine::Vec3 laserOffset() const;
  void letGo();
  engine::Vec3 lastFollowed_;
  std::optional<engine::Vec2> restAt_;
  std::optional<engine::Vec3> glideFrom_;
  float glideStart_ = 0;
  uint64_t restPress_ = 0;

  int dragPointer_ = kNoPointer;
  engine::RoutineId shot_ = 0;
  static constexpr int kNoPointer = -1000;
};
