// surgery/CardicArrestButtons.h — getting the defibrillator ready: three switches, each pressed
// once, change the device picture and count in the class-wide `counter`; the third unlocks the
// horizontal (charge) slider, whose maximum unlocks the vertical (energy) slider, whose maximum
// steps the nurse's lines and moves on to the next phase panel. Every step shows the `tick` for
// half a second. A switch instance refers to the horizontal slider only; the one instance that
// owns both sliders handles the slider steps and is never switched off by its tick.
//
// `counter` is back at 0 whenever any instance is disabled (its panel going away) and with every
// load of a level. A switch takes its first press only, even when pressed again before its tick
// has greyed it out, and the vertical slider moves on once only. The levers take their presses by
// the control scheme (surgery/SliderGesture): under Drag the knob is dragged.
// Dependencies: engine/core, engine/ui, hud/DialogueSystem, surgery/ApendixManager,
// surgery/SliderGesture.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "hud/DialogueSystem.h"
#include "surgery/SliderGesture.h"

class CardicArrestButtons : public engine::Component {
 public:
  static constexpr int kSwitches = 3;
  static constexpr float kTickTime = 0.5f;
  static constexpr const char* kLeverHint = "Take the red knob and drag it all the way.";

  engine::Ref<engine::SceneObject> tick;
  engine::Ref<engine::SceneObject> horizontalSliderAnim;
  engine::Ref<engine::SceneObject> verticalSliderAnim;
  engine::Ref<engine::Image> imageToreplace;
  engine::Ref<engine::Slider> horizontalSlider;
  engine::Ref<engine::Slider> verticalSlider;
  engine::Ref<DialogueSystem> dialogue;

  static inline int counter = 0;

  void SwitchOn(engine::SpriteRef newImage);
  void SliderValChange();
  void SliderValChange1();

  void onDisable() override { counter = 0; }
  void update() override;

  static void registerType();

 private:
  bool isSliderInstance() const { return horizontalSlider && verticalSlider; }
  static bool atMaximum(const engine::Slider* s) { return s && s->value() == s->maxValue; }
  engine::Routine tickRoutine();

  bool switched_ = false;
  bool charged_ = false;
  SliderGesture horizontalGesture_;
  SliderGesture verticalGesture_;
};
