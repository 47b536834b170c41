// surgery/CuttingPanelManager.h — the sequencer of an operation's incision: cut with the scalpel,
// open with the retractors, cut or drill inside, close with stitches. Only the current task's tray
// button is live; pressing it shows the instrument and target and slides the tray aside (pressed
// again, it shows them again, but an instrument that has gone to work stays put away); the
// incision instruments bring up the task's working items (ActiveItem) and end the task (EndTask);
// the next frame moves on. The kind counts up one per task: entering `Scissors` shows the inner
// view and puts away the scalpel slider and the opening slider, entering `Stitching` plays the
// closing of the ScalpelSlider beside it. After the last task the end-test button is shown once.
//
// A tray press offers its task's gesture (surgery/Gestures): a press already down counts not for it.
// Instance() finds the level's panel, or makes an empty one on an object named "AllRef".
// Indexes from data (tray buttons, working items) are checked: a bad one is logged and ignored.
// Dependencies: engine/core, surgery/SequencerCommon, surgery/Tasks, hud/DialogueSystem,
// hud/MessageBox, surgery/ApendixManager, surgery/Gestures, surgery/ScalpelSlider.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "hud/DialogueSystem.h"
#include "surgery/SequencerCommon.h"
#include "surgery/Tasks.h"

struct TasksCutting {
  engine::Ref<engine::Button> taskbuton;           // the tray button; live only while current
  engine::Ref<engine::SceneObject> taskPlacement;  // the target area on the patient
  engine::Ref<engine::SceneObject> TutorialImage;  // optional hint while current
  std::string Message;                             // for the message box; empty shows none
  bool taskEnd = false;
  std::vector<engine::Ref<engine::SceneObject>> taskItem;  // working items, brought up by ActiveItem
};

class CuttingPanelManager : public engine::Component, public SequencerTray<CuttingPanelManager, TasksCutting> {
 public:
  // The names are the panel's own; a list longer than four keeps counting past Stitching.
  enum class States : int32_t { Cutting, CuttOpening, Scissors, Stitching };

  std::vector<engine::Ref<engine::SceneObject>> medicEquipments;
  engine::Ref<engine::SceneObject> equipmentsTray;
  engine::Ref<engine::SceneObject> appendixCuttingPanel;
  engine::Ref<engine::SceneObject> endTestButton;
  engine::Ref<DialogueSystem> dialogue;
  States taskState = States::Cutting;
  std::vector<TasksCutting> tasks;
  int taskNumber = 0;
  bool end = false;

  static CuttingPanelManager& Instance();

  void start() override;
  void update() override;

  void SelectedItem(int objNumber);
  // The current task's message in the message box again (after a slip's message took it).
  void ShowTaskMessage();
  void ActiveItem(int num);
  void EndTask();
  void SidePanelMove();
  void EndTest();

  static void registerType();

 private:
  static inline engine::Ref<CuttingPanelManager> instance_;
  bool allDone() const { return taskNumber >= static_cast<int>(tasks.size()); }
  engine::SceneObject* item(size_t task, long long index, const char* what);
  void advance();
  void complete();
};

// The name of a cutting kind as the logs write it; "?" past Stitching.
const char* cuttingStateName(CuttingPanelManager::States s);
