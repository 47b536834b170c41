// surgery/CollisionDetaction.h — the target inside an incision. An instrument that touches it acts
// by its name (compared whole, with case) and the cutting panel's step: the scalpel starts the cut,
// the two retractors open the incision, the scissors cut the organ free, the drill offers its
// drilling points, the rods are laid in, the screw offers its screwing points. A listed name in
// the wrong step, or any other name, only hides the hint and is logged. Every row but the scissors
// hides the target, so one target answers one contact.
// The retractors and the rods are placed: only a carry lays them (surgery/Gestures): a press
// landing on the target with the instrument does nothing, under Tap to place a tap there does.
// Under Steady hand (and in Kids mode) the target reaches half again as far (surgery/Placing),
// and one let go within that reach snaps into place. Let go beside the target, the instrument
// glides back to its tray slot, a slip is counted and the message says where it goes; let go on
// the target by a press that landed there, it glides back with the message and no slip; let go
// anywhere else it rests where it was let go. An instrument caught on its way back over the
// target and taken up there is carried all the same. In Kids mode a contact that does nothing leaves
// the hint up.
// The drill and screw rows reach the instruments of task 2 and task 5: a level that uses them puts
// its drill third and its screw sixth.
// Dependencies: engine/core, engine/physics (ContactHandler2D), engine/ui (Image),
// core/SoundManager, surgery/CuttingPanelManager.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"
#include "engine/physics/TriggerHandlers.h"
#include "engine/ui/Image.h"

class CollisionDetaction : public engine::Component, public engine::ContactHandler2D {
 public:
  static constexpr float kOrganCuttingFrame = 0.5f;
  static constexpr int kDrillTask = 2;
  static constexpr int kScrewTask = 5;

  std::vector<engine::SpriteRef> appendixCuttingSprites;
  engine::Ref<engine::SceneObject> refractor2;
  engine::Ref<engine::SceneObject> refractor1Image;
  engine::Ref<engine::SceneObject> refractor2Image;
  engine::Ref<engine::SceneObject> cuttingImage;
  engine::Ref<engine::SceneObject> rod1Image;
  engine::Ref<engine::SceneObject> rod2Image;
  engine::Ref<engine::SceneObject> rod2;
  engine::Ref<engine::SceneObject> scssorImage;
  engine::Ref<engine::Image> animShow;
  engine::Ref<engine::Image> apendixShow;
  std::vector<engine::Ref<engine::SceneObject>> drillButtons;
  std::vector<engine::Ref<engine::SceneObject>> screwButtons;
  engine::Ref<engine::SceneObject> Tutorial;
  // Kept for the level data that sets them; nothing reads them.
  std::vector<engine::SpriteRef> cuttOpeningSprites;
  std::vector<engine::SpriteRef> drillSprites;
  engine::Ref<engine::SceneObject> appendixCuttingPanel;

  void onContactBegin2D(engine::SceneObject& other) override;
  void onEnable() override;
  void update() override;
  // Whether an instrument of this name is placed by a carry (retractors, rods).
  static bool isPlaced(const std::string& name);
  // Where the message sends an instrument of this name let go beside its target.
  static std::string whereFor(const std::string& name);

  static void registerType();

 private:
  void act(engine::SceneObject& other);
  void dispatch(engine::SceneObject& other);
  engine::SceneObject* heldPlacedInstrument() const;
  void judgeLetGo();
  bool cutting_ = false;
  uint64_t shownAt_ = 0;  // presses begun before the target showed are not judged here
  // Whether `instrument` comes in the first finger's carry (see Gestures::carriesOnto), or was
  // taken up where it rested (at its slot, or caught on its way back over the target).
  bool carried(const engine::SceneObject& instrument)
      const;  // the organ is cut once: a second scissors contact must not end a later task
  engine::Routine organCutting();
};
