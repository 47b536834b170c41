// surgery/SceneManager1.h — the task sequencer of the treatment levels: the tasks are played in
// list order and a task's kind is its position. Only the current task's tray button is live;
// pressing it shows the instrument and the target area and slides the tray aside; the placement
// points report the instrument's use (AnimPlay) and the task's end (EndTask); the next frame moves
// on. After the last task the end-test button and the finished dressing are shown, once.
//
// The fourth task (index 3, the bandage) is special: applying it finishes the whole list at
// once, with no animation, and its button, highlight and message are left as they are (the level
// data switches them off when the end-test button appears).
//
// Instance() finds the level's sequencer, or makes an empty one on an object named "AllRef".
// Indexes from data (a tray button's number) are checked: a bad one is logged and ignored.
// Dependencies: engine/core, surgery/SequencerCommon, surgery/Tasks, hud/DialogueSystem, hud/MessageBox,
// surgery/ApendixManager.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "hud/DialogueSystem.h"
#include "surgery/SequencerCommon.h"
#include "surgery/Tasks.h"

class SceneManager1 : public engine::Component, public SequencerTray<SceneManager1, Tasks> {
 public:
  using States = ::States;

  static constexpr float kAnimFrameTime = 0.02f;
  static constexpr int kBandageIndex = 3;

  engine::Ref<engine::SceneObject> endTestButton;
  engine::Ref<engine::SceneObject> bandageImage;
  std::vector<engine::Ref<engine::SceneObject>> medicEquipments;
  engine::Ref<engine::SceneObject> equipmentsTray;
  engine::Ref<DialogueSystem> dialogue;
  States taskState = States::Tournque;
  std::vector<Tasks> tasks;
  int taskNumber = 0;
  bool end = false;

  static SceneManager1& Instance();

  void start() override;
  void update() override;

  void SelectedItem(int objNumber);
  void SidePanelMove();
  void AnimPlay();
  void EndTask();
  void EndTest();

  static void registerType();

 private:
  static inline engine::Ref<SceneManager1> instance_;

  bool allDone() const { return taskNumber >= static_cast<int>(tasks.size()); }
  void makeCurrent(Tasks& t);
  void advance();
  void complete();
  engine::Routine playTaskAnimation(int index);
};
