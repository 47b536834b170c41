// surgery/CutAndWoundManager.h — the sequencer of the operations whose tasks carry their own kind.
// So far only the face the placement points use: the kind of the selected task, AnimPlay (the
// task's animation, ending the task or raising its onTaskFinished) and EndTask (the task ends
// after `endTaskTime`). Task selection, the per-frame advance and the surgery-finished event come
// with the operations that need them.
// Instance() finds the level's sequencer, or makes an empty one on an object named "AllRef".
// Dependencies: engine/core, surgery/Tasks, hud/MessageBox.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "surgery/Tasks.h"

class CutAndWoundManager : public engine::Component {
 public:
  using CutAndWoundEvent = ::CutAndWoundEvent;

  static constexpr float kAnimFrameTime = 0.01f;

  float endTaskTime = 1;
  std::vector<engine::Ref<engine::SceneObject>> medicEquipments;
  States currenttaskState = States::Tournque;
  std::vector<Tasks> tasks;
  int taskNumber = 0;

  static CutAndWoundManager& Instance();

  void AnimPlay(bool isToEndTask);
  void EndTask();
  void EndTaskFunctionality();

  static void registerType();

 private:
  static inline engine::Ref<CutAndWoundManager> instance_;
  Tasks* current();
  engine::Routine playTaskAnimation(int index, bool isToEndTask);
};
