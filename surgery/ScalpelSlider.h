// surgery/ScalpelSlider.h — the incision made with two sliders. The scalpel slider draws the cut
// along the dotted line, forwards only, with the cutting sound at most once per pause; its end
// ends the cutting task. The opening slider, forwards only too, picks the picture of the opening
// wound by the whole part of its value; its end brings the organ out in quick frames and ends the
// opening task. When the cutting panel reaches its stitching step AppendixClose puts the organ back
// and shows the closed incision — except in the scoliosis operation, whose back is closed by its
// screws instead.
//
// The scalpel slider is moved by the finger on the blade, not by the slider's own press-and-drag: a
// finger held on the line near the blade takes it (also a finger that brought the scalpel to the
// start mark and slides on in the same stroke), and the blade goes forwards to where the finger is
// along the line, so the cut is done when the finger reaches the line's drawn end. The finger
// straying off the line lets the blade go; a press elsewhere on the line does not jump it there.
// `cutImage`, when set, is the cut drawn so far: shown from the first stroke and filled across up
// to the blade.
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
  // In reference pixels: how near the blade a finger takes it, how far off the line it may stray,
  // and how near the line's end counts as at the end (the end mark is drawn about that wide).
  static constexpr float kBladeReach = 70;
  static constexpr float kLineBand = 70;
  static constexpr float kEndReach = 10;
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
  engine::Ref<engine::Image> cutImage;
  float prevVal = 0;
  float prevVal1 = 0;
  bool soundPlay = false;

  void ChangeVal();
  void CutOpening();
  void AppendixClose();

  // The pause is a routine of this object: if the object was hidden mid-pause, start unpaused.
  void onEnable() override {
    soundPlay = false;
    bladeHeld_ = false;
  }
  void start() override;
  void update() override;

  static void registerType();

 private:
  bool organOutStarted_ = false;  // the opening ends its task once, however often it hits its end
  bool bladeHeld_ = false;        // the finger has the blade and it follows along the line
  void drawCut();
  engine::Routine soundPause();
  engine::Routine organOut();
  engine::Routine closing();
};
