// surgery/ScissorCutting.h — a drilling or screwing point inside the incision (a button whose first
// child is the finished hole or screw), and the scissor cuts of an organ. One class-wide counter
// counts cuts, holes and screws alike; it goes back to 0 when the third cut, the sixth hole or
// the sixth screw finishes its step. Each point is used once: pressing it drills (or screws),
// plays its frames and then removes the point; several points may be playing at once, and the
// step ends on the one whose animation finds the counter at six. The sixth screw closes the back:
// the rods' loose pictures ("rod1", "rod2") go, the closing frames play and the stitching area is
// offered.
//
// A point is worked by pressing and holding on it until the ring around it (`ring`, a radial fill)
// is full, kHoldSeconds of game time; the point's button keeps its tint, but the calls bound to
// its click run when the hold is done, not on a click. Lifting early leaves the ring where it was,
// and the next hold goes on from there; a pause or a lost focus holds it too. Only a fresh press
// by the first finger counts (surgery/Gestures). A whirr plays while it is held and a click when
// it is done. Under Tap to place a press on the point is the whole hold; Steady hand draws the
// point, and so the spot a finger may hold, half again as large.
// Dependencies: engine/core, engine/ui (Button, Image), core/ControlScheme, core/SoundManager,
// surgery/Gestures, surgery/CuttingPanelManager.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/BoundEvent.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"

class ScissorCutting : public engine::Component {
 public:
  static constexpr int kCuts = 3;
  static constexpr int kPoints = 6;
  static constexpr float kFrameTime = 0.05f;
  static constexpr float kHoldSeconds = 0.6f;
  static constexpr float kWhirrEvery = 0.3f;  // the whirr's length: played again while still held

  engine::Ref<engine::SceneObject> nextDrill;
  engine::Ref<engine::SceneObject> nextScrew;
  engine::Ref<engine::SceneObject> drill;
  engine::Ref<engine::SceneObject> screw;
  engine::Ref<engine::SceneObject> stitchArea;
  engine::Ref<engine::SceneObject> screwes;
  std::vector<engine::SpriteRef> drillSprites;
  std::vector<engine::SpriteRef> screwSprites;
  std::vector<engine::SpriteRef> backCloseSprites;
  engine::Ref<engine::Image> appendixImage;
  engine::Ref<engine::Image> backImage;
  engine::Ref<engine::Image> animShow;
  engine::Ref<engine::Image> animShowScrew;
  engine::Ref<engine::SceneObject> Tutorial;
  engine::Ref<engine::Image> ring;  // the hold's progress around the point; optional
  engine::ClipRef holdSound{"audio/drill_whirr"};
  engine::ClipRef doneSound{"audio/hold_done"};
  float held = 0;  // seconds of the hold so far

  static inline int count = 0;

  void Cut(engine::SpriteRef nextImage);
  void Drill();
  void Screw();

  void start() override;
  void update() override;

  static void registerType();

 private:
  engine::BoundEvent onHeld_;  // the button's click calls, run when the hold is done
  bool isPoint_ = false;       // a drilling or screwing point (it has a button)
  bool done_ = false;
  float whirrLeft_ = 0;
  bool fingerOn() const;
  void finishHold();
  void takePoint();
  engine::Routine drilling();
  engine::Routine screwing();
  engine::Routine backClosing();
};
