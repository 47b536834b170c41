// surgery/CutAndWoundManager.h — the sequencer of the operations whose tasks carry their own kind
// (`States`). The player picks the next task with its tray button (the pressed button's index
// becomes the current task; only one button is live at a time), or a task with `CallDirectly`
// selects itself when the previous one ends and the level data binds SidePanelMove. The
// instruments end the current task through EndTask, which takes effect `endTaskTime` later (each
// call schedules one more run). The frame after a task ends, the next button becomes live and the
// dialogue moves on once; after the last task the surgery-finished event is raised, once. An
// ended task is settled once (its button dead, the message box closed, the next button live): a
// message shown while the player looks for the next instrument (the tray's hint) stays up.
//
// Instance() finds the level's sequencer, or makes an empty one on an object named "AllRef"; the
// cached one is forgotten when the surgery finishes. A tray button number outside the list is
// logged and ignored.
// Dependencies: engine/core, surgery/SequencerCommon, surgery/Tasks, hud/DialogueSystem, hud/MessageBox,
// core/LevelManager, services/HostAdBridge.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "hud/DialogueSystem.h"
#include "surgery/SequencerCommon.h"
#include "surgery/Tasks.h"

class CutAndWoundManager : public engine::Component, public SequencerTray<CutAndWoundManager, Tasks> {
 public:
  using CutAndWoundEvent = ::CutAndWoundEvent;

  static constexpr float kAnimFrameTime = 0.01f;

  float endTaskTime = 1;
  CutAndWoundEvent onSurgeryFinished;
  std::vector<engine::Ref<engine::SceneObject>> medicEquipments;
  engine::Ref<engine::SceneObject> equipmentsTray;
  States currenttaskState = States::Tournque;
  std::vector<Tasks> tasks;
  int taskNumber = 0;
  bool dialogueisToBeShown = false;
  bool isSurgeryEnd = false;
  engine::Ref<DialogueSystem> dialogue;

  static CutAndWoundManager& Instance();
  const std::vector<Tasks>& Surgery_Tasks() const { return tasks; }

  void start() override;
  void update() override;
  void onDisable() override;

  void SelectedItem(int objNumber);
  void SidePanelMove();
  void AnimPlay(bool isToEndTask);
  void EndTask();
  void EndTaskFunctionality();
  void SurgeryFinished();
  void LevelComplete();
  void LevelFailed();

  static void registerType();

 private:
  static inline engine::Ref<CutAndWoundManager> instance_;
  int settledTask_ = -1;  // the ended task whose end has been acted on
  engine::Routine playTaskAnimation(int index, bool isToEndTask);
};
