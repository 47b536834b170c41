// hud/DialogueSystem.h — a level's instruction panel: one line of `dialogues` at a time, stepped
// by the sequencers after each task (NextDialogue). At the last line it swaps its next-line button
// for the start-surgery button. MOvePanel slides the panel; the next step slides it back. Each
// step after a task bursts into confetti in a mode that asks for it (core/ModeRules).
//
// Under a parent named "LevelStartPanel" the panel starts on line 0 with the position already at
// 1, so each step shows line `num` and then line `num` + 1.
//
// A line is shown as the control scheme in play words it (core/TapWordings), and reworded on the
// next frame when the scheme changes while it is up.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class DialogueSystem : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> startSurgeryButton;
  engine::Ref<engine::SceneObject> nextDialogueButton;
  std::vector<std::string> dialogues;
  // Line i's gentle form for Kids mode, where line i would sound sharp (empty or missing: line i).
  std::vector<std::string> gentleDialogues;
  engine::Ref<engine::Text> dialogueText;

  static constexpr const char* kLevelStartPanel = "LevelStartPanel";
  static constexpr float kSlideTime = 0.6f;
  static constexpr const char* kConfetti = "Effects/Confetti";
  static constexpr float kConfettiHeight = 60;  // above the middle of the screen, reference pixels

  void start() override;
  void onDisable() override { num = 0; }
  void update() override;

  void NextDialogue();
  void MOvePanel(float yAxis);

  int position() const { return num; }

  static void registerType();

 private:
  int num = 0;          // the line that is next to show
  float axis = 0;       // the last slide distance
  int shownLine_ = -1;  // the line on the panel
  int wordedFor_ = -1;  // the scheme it was worded for

  bool underLevelStartPanel() const;
  void showLine(int index);
  void slideBy(float dy);
  void burstConfetti();
};
