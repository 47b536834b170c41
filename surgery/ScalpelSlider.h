// surgery/ScalpelSlider.h — the incision made with two sliders. The scalpel slider draws the cut
// along the dotted line, forwards only, with the cutting sound at most once per pause; its end
// ends the cutting task. The opening slider, forwards only too, picks the picture of the opening
// wound by the whole part of its value; its end brings the organ out in quick frames and ends the
// opening task. When the cutting panel reaches its stitching step AppendixClose puts the organ back
// and shows the closed incision — except in the scoliosis operation, whose back is closed by its
// screws instead.
// Lives on the same object as the CuttingPanelManager it reports to.
// Dependencies: engine/core, engine/ui (Slider, Image), core/SoundManager, surgery/CuttingPanelManager.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

class ScalpelSlider : public engine::Component {
 public:
  static constexpr float kCutSoundPause = 0.65f;
  static constexpr float kOrganOutFrame = 0.01f;
  static constexpr float kClosingFrame = 0.04f;
  // The copy of the scoliosis level, whose incision is not closed here.
  static constexpr const char* kNoClosingRoot = "RealScoliosis(Clone)";

  engine::Ref<engine::SceneObject> dotedLines;
  engine::Ref<engine::Slider> SclaperSlider;
  engine::Ref<engine::Slider> cutOpeningSlider;
  engine::Ref<engine::Image> cutOpeningImage;
  engine::Ref<engine::Image> cutClosingImage;
  std::vector<engine::SpriteRef> cutOpeningSprites;
  std::vector<engine::SpriteRef> appendixOutSprites;
  std::vector<engine::SpriteRef> appendixCloseSprites;
  engine::Ref<engine::Image> animShow;
  float prevVal = 0;
  float prevVal1 = 0;
  bool soundPlay = false;

  void ChangeVal();
  void CutOpening();
  void AppendixClose();

  // The pause is a routine of this object: if the object was hidden mid-pause, start unpaused.
  void onEnable() override { soundPlay = false; }

  static void registerType();

 private:
  bool organOutStarted_ = false;  // the opening ends its task once, however often it hits its end
  engine::Routine soundPause();
  engine::Routine organOut();
  engine::Routine closing();
};
