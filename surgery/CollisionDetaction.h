// surgery/CollisionDetaction.h — the target inside an incision. An instrument that touches it acts
// by its name (compared whole, with case) and the cutting panel's step: the scalpel starts the cut,
// the two retractors open the incision, the scissors cut the organ free, the drill offers its
// drilling points, the rods are laid in, the screw offers its screwing points. A listed name in
// the wrong step, or any other name, only hides the hint and is logged. Every row but the scissors
// hides the target, so one target answers one contact.
// The drill and screw rows reach the instruments of task 2 and task 5: a level that uses them puts
// its drill third and its screw sixth.
// Dependencies: engine/core, engine/physics (ContactHandler2D), engine/ui (Image),
// core/SoundManager, surgery/CuttingPanelManager.
#pragma once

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

  static void registerType();

 private:
  bool cutting_ = false;  // the organ is cut once: a second scissors contact must not end a later task
  engine::Routine organCutting();
};
