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
// along the line, so the cut is done when the finger reaches the line's drawn end. A press elsewhere
// on the line does not jump it there. The finger straying off the line while it has the blade
// stops the blade where it is: the cut so far stays, the message says to steady the hand, a
// sound plays and it counts one slip (OffTheLine); that press takes the blade no more, and a new
// press on the blade goes on from there (and brings the task's message back).
// Only a fresh press by the first finger works the blade (surgery/Gestures). Steady hand widens the
// line's band and the blade's reach by the scheme's tolerance; under Tap to place a tap on the line
// ahead of the blade (on its end mark: to the end) runs the blade there, cutting as it goes.
// A pause or a lost focus lets the blade go without a slip; it waits where it was.
// The opening slider takes its presses by the scheme (surgery/SliderGesture).
// `cutImage`, when set, is the cut drawn so far: shown from the first stroke and filled across up
// to the blade.
// Lives on the same object as the CuttingPanelManager it reports to.
// Dependencies: engine/core, engine/ui (Slider, Image), core/ControlScheme, core/Slips, core/SoundManager,
// hud/MessageBox, surgery/Gestures, surgery/SliderGesture, surgery/CuttingPanelManager.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "surgery/SliderGesture.h"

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
  // Tap to place: how long the blade takes to run the whole line to a tapped point.
  static constexpr float kTapRunSeconds = 0.5f;
  static constexpr const char* kSteadyMessage = "Steady your hand: follow the dotted line.";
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
  engine::ClipRef stopSound{"audio/blade_stop"};  // the blade stopping off the line

  void ChangeVal();
  void CutOpening();
  void AppendixClose();

  // The pause is a routine of this object: if the object was hidden mid-pause, start unpaused.
  void onEnable() override {
    soundPlay = false;
    bladeHeld_ = false;
    runTo_ = -1;
  }
  void start() override;
  void update() override;

  static void registerType();

 private:
  bool organOutStarted_ = false;  // the opening ends its task once, however often it hits its end
  bool bladeHeld_ = false;        // the finger has the blade and it follows along the line
  bool stopped_ = false;          // the blade stopped off the line and the steadying message is up
  uint64_t stoppedPress_ = 0;     // the press it stopped in, which takes it no more
  float runTo_ = -1;              // Tap to place: where (0..1) the blade is running to; < 0 none
  SliderGesture openingGesture_;  // the opening slider takes its press by the scheme
  void followFinger(engine::Slider& s);
  bool runToTap(engine::Slider& s);
  void steadyAgain();  // the steadying message gives way to the task's again
  void stopBlade(uint64_t press);
  void drawCut();
  engine::Routine soundPause();
  engine::Routine organOut();
  engine::Routine closing();
};
