// hud/DescriptionScreen.h — a level's intro: the doctor and the patient pictures glide (the
// patient grows) into place while the case text is typed letter by letter with a typing sound.
// Its start button closes the intro for good and shows the timer display, which starts the clock.
//
// Texts: `TextToAnimate` as configured, where the two characters "\n" stand for a line break.
// Left empty, the intro types the case text the level selection shows for the current level, so
// each case is written once. The patient's picture is the level table's portrait of the same
// level (LevelTable: the templates name none), so a level's person is written in one place.
#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class DescriptionScreen : public engine::Component {
 public:
  engine::Ref<engine::Text> TextContainer;
  std::string TextToAnimate;
  engine::Ref<engine::AudioSource> TextTypeSound;  // may be empty
  float startDelay = 0;
  float AnimDelay = 0.03f;
  engine::Ref<engine::SceneObject> docImage;
  engine::Ease docTweenType = engine::Ease::Linear;
  engine::Ease docScaleTweenType = engine::Ease::Linear;  // kept as configuration; the doctor does not grow
  engine::Vec3 docFinalPostion;
  engine::Vec3 docFinalScale{1, 1, 1};  // kept as configuration; the doctor does not grow
  float docAnimtime = 0;
  engine::Ref<engine::SceneObject> patientImage;
  engine::Ease patientTweenType = engine::Ease::Linear;
  engine::Ease patientScaleTweenType = engine::Ease::Linear;
  engine::Vec3 patientFinalPostion;
  engine::Vec3 patientFinalScale{1, 1, 1};
  float patientAnimtime = 0;
  engine::Ref<engine::Button> Game_Start_Btn;  // may be empty; then the template binds Start_Game

  void start() override;

  void Start_Game();
  void AnimateText();
  void AnimateDoc();
  void AnimatePatient();

  // "\n" as two characters becomes a line break.
  static std::string WithLineBreaks(std::string text);
  // The level table's case text of `level`; "" for a level outside the table.
  static std::string CaseTextOfLevel(int level);
  // The patient picture shows `level`'s portrait; nothing changes for a level outside the table
  // or one without a portrait.
  void ShowPortraitOfLevel(int level);

  static void registerType();

 private:
  engine::Routine typeText(float delay, float every, uint64_t run);
  uint64_t typingRun_ = 0;  // a newer typing run takes over the text
};
