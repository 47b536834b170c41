// surgery/StitchingWound.h — one stitch point of a wound. A stitch counts towards the wound's
// `ReqNoOfStitches` (the count is shared by every point of the level), moves the wound picture
// one step towards closed, draws the stitch in a short frame animation with the stitching sound
// and may switch on a further drag handler. The stitch that makes the count exactly
// `ReqNoOfStitches` ends the current task of every sequencer in the scene.
//
// The count goes back to 0 when any point is disabled (a wound shown again starts afresh), when a
// cut-and-wound sequencer starts or is disabled, and with every load of a level.
// Dependencies: engine/core, engine/ui, core/SoundManager, input/DraggHandler,
// surgery/CutAndWoundManager.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"

class DraggHandler;

class StitchingWound : public engine::Component {
 public:
  static constexpr float kFirstFrameDelay = 0.01f;

  engine::Ref<engine::SceneObject> removeImage;
  int ReqNoOfStitches = 3;
  std::vector<engine::SpriteRef> stitchImage;
  engine::Ref<engine::Image> appendixImage;
  engine::Ref<engine::Image> myImage;  // the point's own image when left empty
  engine::SpriteRef StitchImage;
  engine::Ref<engine::SceneObject> Wound;
  engine::Ref<DraggHandler> stitchDraggHandler;
  float Stitch_Rate = 0.01f;
  int stitchIndex = 0;
  engine::Ref<engine::SceneObject> TutorialImage;

  static inline int countStitch = 0;

  // The incision sequencer's EndTask, installed by that sequencer when it registers; it answers
  // whether the scene held one. Kept as a hook so stitching needs no knowledge of that part.
  static inline std::function<bool()> endCuttingPanelTask;

  void awake() override;
  void onEnable() override;
  void onDisable() override { countStitch = 0; }

  void Stitch();
  void Cut(engine::SpriteRef nextImage);
  void AnimPlayDelay();
  void InvokeStitching();

  static void registerType();
};
