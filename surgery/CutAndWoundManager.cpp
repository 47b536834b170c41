/*
 * Leads the player through an ordered list of tasks, each started from a tray button. SelectedItem
 * makes a task current and brings out its instrument and target; the work then ends through
 * EndTask, directly or after AnimPlay's pictures. Ending only raises the task's taskEnd flag after
 * a delay. update() sees the flag, settles the task once, and either lights the next button or
 * finishes the surgery. taskNumber moves on only when SelectedItem is called for the next task.
 */
#include "surgery/CutAndWoundManager.h"

#include <string>

#include "core/CheckedIndex.h"
#include "core/GameWorld.h"
#include "core/LevelManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "hud/MessageBox.h"
#include "hud/TextGetter.h"
#include "services/HostAdBridge.h"
#include "surgery/ApendixManager.h"
#include "surgery/Gestures.h"
#include "surgery/ItemToBePlaced.h"
#include "surgery/SequencerCommon.h"
#include "surgery/StitchingWound.h"

namespace {

// A tray button, its highlight and the image that takes its pointer hits, switched together.
void setTaskLive(const Tasks& t, bool on) {
  setShown(t.HighlightSprite.get(), on);
  setButtonLive(t.taskbuton.get(), on);
}

std::vector<std::string> taskMessagesOf(engine::SceneObject& o) {
  std::vector<std::string> messages;
  if (auto* seq = o.getComponent<CutAndWoundManager>())
    for (const Tasks& t : seq->tasks) messages.push_back(t.Message);
  return messages;
}

}  // namespace

CutAndWoundManager& CutAndWoundManager::Instance() { return findOrMakeAllRef(instance_); }

void CutAndWoundManager::start() {
  // Both counters are static, so values left by an earlier sequencer would carry over into this
  // one.
  StitchingWound::countStitch = 0;
  ItemToBePlaced::count = 0;
  if (Tasks* t = current()) setTaskLive(*t, true);
}

void CutAndWoundManager::onDisable() { StitchingWound::countStitch = 0; }

void CutAndWoundManager::SelectedItem(int objNumber) {
  HostAdBridge::RequestControlAd();
  dialogueisToBeShown = true;
  auto i = checkedIndex(objNumber, tasks.size(), "CutAndWoundManager.tasks (tray button)");
  // A bad index leaves the current task as it was.
  if (!i) return;
  taskNumber = objNumber;
  notePicked(objNumber);
  Tasks& t = tasks[*i];
  // update() reads this copy, not the task's own state, to decide whether to watch for wiping.
  currenttaskState = t.taskState;
  setShown(equipment(objNumber, "CutAndWoundManager.medicEquipments (tray button)"), true);
  Gestures::offer(*world());
  showTarget(t);
  trayAside();
}

void CutAndWoundManager::SidePanelMove() {
  const int next = taskNumber + 1;
  // With 4 tasks and taskNumber 3, next is 4: out of range, so the tray comes back.
  if (next >= 0 && next < static_cast<int>(tasks.size()) && tasks[static_cast<size_t>(next)].CallDirectly) {
    SelectedItem(next);
  } else {
    trayBack();
  }
}

void CutAndWoundManager::AnimPlay(bool isToEndTask) {
  Tasks* t = current();
  // Without an image to play on, nothing happens at all: the task is not ended and its event is
  // not raised.
  if (!t || !t->animShow) return;
  t->animShow->object().setActive(true);
  setShown(equipment(taskNumber, "CutAndWoundManager.medicEquipments (task)"), false);
  setShown(t->taskPlacement.get(), false);
  if (t->taskbuton && !t->taskbuton->object().children().empty())
    t->taskbuton->object().children().front()->setActive(false);
  if (MessageBox* box = MessageBox::get()) box->HideMessage();
  // The index is handed over so that the pictures stay with this task even if taskNumber changes
  // meanwhile.
  startRoutine(playTaskAnimation(taskNumber, isToEndTask));
}

engine::Routine CutAndWoundManager::playTaskAnimation(int index, bool isToEndTask) {
  // Looked up by index each frame: the list is ours, the image may go while we wait.
  for (size_t i = 0;; ++i) {
    if (index >= static_cast<int>(tasks.size())) co_return;
    Tasks& t = tasks[static_cast<size_t>(index)];
    // Reached after the last picture has had its full time: 3 pictures make 3 waits. An empty list
    // breaks out at once.
    if (i >= t.taskAnim.size()) break;
    if (t.animShow) t.animShow->sprite = t.taskAnim[i];
    co_await engine::Wait(kAnimFrameTime);
  }
  if (isToEndTask) {
    engine::Log::info("Task End is here");
    EndTask();
  } else if (index < static_cast<int>(tasks.size())) {
    tasks[static_cast<size_t>(index)].onTaskFinished.invoke(0);
  }
}

// The call is scheduled by name, so the string must match the method's registered name.
void CutAndWoundManager::EndTask() { schedule("EndTaskFunctionality", endTaskTime); }

void CutAndWoundManager::EndTaskFunctionality() {
  // Looked up when the delay is over, so it acts on whichever task is current then.
  Tasks* t = current();
  if (!t) return;
  if (t->taskState == States::Sanitizer || t->taskState == States::Cotton) setShown(t->taskPlacement.get(), false);
  setShown(equipment(taskNumber, "CutAndWoundManager.medicEquipments (task)"), false);
  // Only marks the task; update() does the rest on its next run.
  t->taskEnd = true;
}

void CutAndWoundManager::update() {
  const int n = static_cast<int>(tasks.size());
  // Also true for an empty list with taskNumber 0, so the code below can count on at least one
  // task.
  if (taskNumber == n) {
    engine::Log::info("Surgery End");
    return;
  }
  Tasks* t = current();
  if (t && !t->taskEnd && (currenttaskState == States::Cotton || currenttaskState == States::Sanitizer))
    Gestures::watchWipe(*world());
  // taskEnd stays true and taskNumber stays put until the next pick, so without settledTask_ all
  // of this would run again every frame.
  if (!t || !t->taskEnd || settledTask_ == taskNumber) return;
  settledTask_ = taskNumber;
  setTaskLive(*t, false);
  if (MessageBox* box = MessageBox::get()) box->HideMessage();
  if (taskNumber == n - 1) {
    if (!isSurgeryEnd) SurgeryFinished();
    isSurgeryEnd = true;
    return;
  }
  setShown(equipmentsTray.get(), true);
  // If task 1 has just ended, button 2 goes live here while taskNumber remains 1 until
  // SelectedItem(2).
  setTaskLive(tasks[static_cast<size_t>(taskNumber + 1)], true);
  // Set by a pick and cleared here, so the dialogue steps at most once for each pick.
  if (dialogueisToBeShown) {
    engine::Log::info("Stitch Called : " + std::to_string(taskNumber + 1));
    if (dialogue) dialogue->NextDialogue();
    dialogueisToBeShown = false;
  }
}

void CutAndWoundManager::SurgeryFinished() {
  // Dropped before the event, so a handler that calls Instance() looks it up afresh. The clock is
  // also stopped first, ahead of whatever the handlers do.
  instance_.reset();
  ApendixManager::TasksEnded(object());
  onSurgeryFinished.invoke(0);
}

void CutAndWoundManager::LevelComplete() { LevelManager::Instance().levelCompleted(); }
void CutAndWoundManager::LevelFailed() { LevelManager::Instance().levelFailed(); }

void CutAndWoundManager::registerType() {
  engine::registerComponent<CutAndWoundManager>("CutAndWoundManager", [](auto& b) {
    b.field("endTaskTime", &CutAndWoundManager::endTaskTime);
    b.field("onSurgeryFinished", &CutAndWoundManager::onSurgeryFinished);
    b.field("medicEquipments", &CutAndWoundManager::medicEquipments);
    b.field("equipmentsTray", &CutAndWoundManager::equipmentsTray);
    b.field("currenttaskState", &CutAndWoundManager::currenttaskState);
    b.field("tasks", &CutAndWoundManager::tasks);
    b.field("taskNumber", &CutAndWoundManager::taskNumber);
    b.field("dialogueisToBeShown", &CutAndWoundManager::dialogueisToBeShown);
    b.field("isSurgeryEnd", &CutAndWoundManager::isSurgeryEnd);
    b.field("dialogue", &CutAndWoundManager::dialogue);
    b.method("SelectedItem", &CutAndWoundManager::SelectedItem);
    b.method("SidePanelMove", &CutAndWoundManager::SidePanelMove);
    b.method("AnimPlay", &CutAndWoundManager::AnimPlay);
    b.method("EndTask", &CutAndWoundManager::EndTask);
    b.method("EndTaskFunctionality", &CutAndWoundManager::EndTaskFunctionality);
    b.method("SurgeryFinished", &CutAndWoundManager::SurgeryFinished);
    b.method("LevelComplete", &CutAndWoundManager::LevelComplete);
    b.method("LevelFailed", &CutAndWoundManager::LevelFailed);
  });
  engine::registerStaticReset(
      "CutAndWoundManager", [] { instance_.reset(); }, GameWorld::kLevelStatics);
  // The authoring aid that lists a sequencer's task messages reads them through us, in every world.
  TextGetter::taskMessages = taskMessagesOf;
  engine::registerStaticReset("CutAndWoundManager.TextGetter", [] { TextGetter::taskMessages = taskMessagesOf; });
}
