/*
 * Plays a level's tasks one after another, with taskNumber as the place in the list and taskState
 * moved on beside it. Calls from the scene do not step the list themselves: EndTask marks the
 * task, and update sees the mark and runs advance. Once taskNumber has passed the last task,
 * update runs complete, provided end is set, and complete clears it. The bandage goes another way:
 * AnimPlay moves taskNumber to the list's size directly.
 */
#include "surgery/SceneManager1.h"

#include <string>

#include "core/CheckedIndex.h"
#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "hud/MessageBox.h"
#include "surgery/ApendixManager.h"
#include "surgery/Gestures.h"
#include "surgery/SequencerCommon.h"

SceneManager1& SceneManager1::Instance() { return findOrMakeAllRef(instance_); }

void SceneManager1::start() {
  // A number equal to the size passes without a warning, since that is how a finished list looks.
  if (taskNumber < 0 || taskNumber > static_cast<int>(tasks.size()))
    engine::Log::warn("SceneManager1 on " + object().path() + ": taskNumber " + std::to_string(taskNumber) +
                      " is outside its " + std::to_string(tasks.size()) + " tasks; no task will play");
  Tasks* t = current();
  if (t) {
    if (t->taskbuton) t->taskbuton->interactable = true;
    setShown(t->HighlightSprite.get(), true);
  }
  taskState = States::Tournque;
}

void SceneManager1::SelectedItem(int objNumber) {
  engine::SceneObject* tool = equipment(objNumber, "SceneManager1.medicEquipments (tray button)");
  // A bad number stops here, before anything has changed: the tray stays where it is and no
  // gesture is offered.
  if (!tool) return;
  tool->setActive(true);
  notePicked(objNumber);
  Gestures::offer(*world());
  trayAside();
  if (Tasks* t = current()) showTarget(*t);
}

void SceneManager1::SidePanelMove() { trayBack(); }

void SceneManager1::AnimPlay() {
  Tasks* t = current();
  if (!t) return;
  if (taskNumber == kBandageIndex) {
    // The dressing stays on the patient; the list is finished here and completion follows.
    if (engine::SceneObject* area = t->taskPlacement.get())
      if (auto* image = area->getComponent<engine::Image>()) image->setEnabled(false);
    // allDone() now holds while this task's taskEnd was never set, so update skips advance and
    // goes to complete. That needs end to be true still from an earlier task's EndTask; only
    // complete clears it.
    taskNumber = static_cast<int>(tasks.size());
    return;
  }
  if (t->animShow) t->animShow->object().setActive(true);
  setShown(equipment(taskNumber, "SceneManager1.medicEquipments (task)"), false);
  setShown(t->taskPlacement.get(), false);
  if (t->taskAnim.empty()) {
    EndTask();
    return;
  }
  // The index is passed by value, so the routine keeps to the pictures of the task it began with.
  startRoutine(playTaskAnimation(taskNumber));
}

engine::Routine SceneManager1::playTaskAnimation(int index) {
  // Looked up by index each frame: the list is ours, the image may go while we wait.
  for (size_t i = 0;; ++i) {
    if (index >= static_cast<int>(tasks.size())) co_return;
    Tasks& t = tasks[static_cast<size_t>(index)];
    if (i >= t.taskAnim.size()) break;
    if (t.animShow) t.animShow->sprite = t.taskAnim[i];
    // Ten pictures take ten waits of 0.02, so the task ends about 0.2 seconds after it began to
    // play.
    co_await engine::Wait(kAnimFrameTime);
  }
  EndTask();
}

void SceneManager1::EndTask() {
  Tasks* t = current();
  if (!t) return;
  setShown(equipment(taskNumber, "SceneManager1.medicEquipments (task)"), false);
  // Only flags are set here, so a second call before the next update changes nothing more.
  t->taskEnd = true;
  end = true;
}

void SceneManager1::update() {
  Tasks* t = current();
  if (t && !t->taskEnd && taskState == States::Cotton) Gestures::watchWipe(*world());
  // One step per frame: after the last task advance runs now, and complete follows in the next
  // update at the earliest.
  if (t && t->taskEnd) {
    advance();
  } else if (allDone() && end) {
    complete();
  }
}

void SceneManager1::advance() {
  // Indexed without a check, because update calls this only after current() has returned a task.
  // Everything belonging to the finished task must be switched off before taskNumber goes up.
  Tasks& done = tasks[static_cast<size_t>(taskNumber)];
  if (done.taskbuton) done.taskbuton->interactable = false;
  setShown(done.HighlightSprite.get(), false);
  if (MessageBox* box = MessageBox::get()) box->HideMessage();
  setButtonLive(done.taskbuton.get(), false);
  ++taskNumber;
  if (Tasks* next = current()) {
    // The state goes up by one with each task, so the order of States has to match the order of
    // the list. After the last task it keeps its value.
    taskState = static_cast<States>(static_cast<int32_t>(taskState) + 1);
    setShown(equipmentsTray.get(), true);
    setButtonLive(next->taskbuton.get(), true);
    setShown(next->HighlightSprite.get(), true);
    if (dialogue) dialogue->NextDialogue();
  }
}

void SceneManager1::complete() {
  ApendixManager::TasksEnded(object());
  // An empty list would ask for instrument -1. The last instrument is put away here because the
  // bandage's branch in AnimPlay returns before hiding it.
  if (!tasks.empty())
    setShown(equipment(static_cast<long long>(tasks.size()) - 1, "SceneManager1.medicEquipments (last task)"), false);
  setShown(endTestButton.get(), true);
  if (dialogue) dialogue->NextDialogue();
  setShown(bandageImage.get(), true);
  // allDone() stays true from here on, so without this update would complete the level again every
  // frame.
  end = false;
}

void SceneManager1::EndTest() {
  if (ApendixManager* phases = ApendixManager::Instance()) {
    phases->CheckNextPanel();
  } else {
    engine::Log::warn("SceneManager1.EndTest: the level has no ApendixManager");
  }
}

void SceneManager1::registerType() {
  engine::registerComponent<SceneManager1>("SceneManager1", [](auto& b) {
    b.field("endTestButton", &SceneManager1::endTestButton);
    b.field("bandageImage", &SceneManager1::bandageImage);
    b.field("medicEquipments", &SceneManager1::medicEquipments);
    b.field("equipmentsTray", &SceneManager1::equipmentsTray);
    b.field("dialogue", &SceneManager1::dialogue);
    b.field("taskState", &SceneManager1::taskState);
    b.field("tasks", &SceneManager1::tasks);
    b.field("taskNumber", &SceneManager1::taskNumber);
    b.field("end", &SceneManager1::end);
    b.method("SelectedItem", &SceneManager1::SelectedItem);
    b.method("SidePanelMove", &SceneManager1::SidePanelMove);
    b.method("AnimPlay", &SceneManager1::AnimPlay);
    b.method("EndTask", &SceneManager1::EndTask);
    b.method("EndTest", &SceneManager1::EndTest);
  });
  // The static reference is dropped with the other level statics, so Instance() does not hold on
  // to an earlier level's sequencer.
  engine::registerStaticReset(
      "SceneManager1", [] { instance_.reset(); }, GameWorld::kLevelStatics);
}
