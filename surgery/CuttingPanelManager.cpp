/*
 * Steps through a list of tasks, with taskNumber pointing at the current one. A tray press shows
 * the instrument and offers the gesture, the instruments call ActiveItem and EndTask, and update
 * does the switching a frame later. EndTask only raises flags: taskEnd sends update into advance,
 * which retires the task and readies the next. Once taskNumber has passed the list, the flag `end`
 * lets complete run a single time, so four tasks finish with advance in one frame and complete in
 * a later one.
 */
#include "surgery/CuttingPanelManager.h"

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
#include "surgery/ScalpelSlider.h"
#include "surgery/SequencerCommon.h"

const char* cuttingStateName(CuttingPanelManager::States s) {
  switch (s) {
    case CuttingPanelManager::States::Cutting: return "Cutting";
    case CuttingPanelManager::States::CuttOpening: return "CuttOpening";
    case CuttingPanelManager::States::Scissors: return "Scissors";
    case CuttingPanelManager::States::Stitching: return "Stitching";
  }
  return "?";
}

CuttingPanelManager& CuttingPanelManager::Instance() { return findOrMakeAllRef(instance_); }

// Either index out of range gives null, so callers can name an item that the level's list lacks.
// The task number is tested silently; the item number goes through checkedIndex with `what` naming
// the list.
engine::SceneObject* CuttingPanelManager::item(size_t task, long long index, const char* what) {
  if (task >= tasks.size()) return nullptr;
  auto& items = tasks[task].taskItem;
  auto i = checkedIndex(index, items.size(), what);
  return i ? items[*i].get() : nullptr;
}

void CuttingPanelManager::start() {
  if (TasksCutting* t = current()) {
    if (t->taskbuton) t->taskbuton->interactable = true;
    setShown(t->TutorialImage.get(), true);
  }
  // The kind starts at Cutting whatever value the data put in the field, because advance counts up
  // from it, one per task.
  taskState = States::Cutting;
}

void CuttingPanelManager::SelectedItem(int objNumber) {
  engine::SceneObject* tool = equipment(objNumber, "CuttingPanelManager.medicEquipments (tray button)");
  if (!tool) return;
  // An instrument this task's press brought out and that has since gone to work (hidden by its
  // contact: the first retractor laid, the first rod in) stays put away: brought back, it would
  // take the mark meant for the second one.
  const bool atWork = objNumber == taskNumber && picked() == taskNumber && !tool->activeSelf();
  if (atWork) {
    engine::Log::info("CuttingPanelManager: tray pressed again; its instrument is already at work");
  } else {
    tool->setActive(true);
  }
  // Must stay after the atWork test, which relies on the number noted by an earlier press. Noted
  // before it, the first press on a still hidden instrument would look like a second one, and the
  // instrument would never be shown.
  notePicked(objNumber);
  trayAside();
  // Past the last task a press still shows its instrument and moves the tray, but there is no
  // gesture to offer and no target to show.
  TasksCutting* t = current();
  if (!t) return;
  Gestures::offer(*world());
  showTarget(*t);
}

void CuttingPanelManager::ShowTaskMessage() {
  TasksCutting* t = current();
  if (!t || t->Message.empty()) return;
  if (MessageBox* box = MessageBox::get()) box->ShowMessage(t->Message);
}

void CuttingPanelManager::SidePanelMove() { trayBack(); }

// Swaps the current task's instrument for one of its working items. The instrument is hidden first
// and on its own account, so it goes away even when num matches no item.
void CuttingPanelManager::ActiveItem(int num) {
  if (allDone()) return;
  setShown(equipment(taskNumber, "CuttingPanelManager.medicEquipments (task)"), false);
  setShown(item(static_cast<size_t>(taskNumber), num, "CuttingPanelManager.taskItem"), true);
}

// Acts on whichever task is current at the call. Two calls before the next update end one task,
// but a second call after that update ends the following task as well.
void CuttingPanelManager::EndTask() {
  TasksCutting* t = current();
  if (!t) return;
  setShown(equipment(taskNumber, "CuttingPanelManager.medicEquipments (task)"), false);
  t->taskEnd = true;
  end = true;
}

void CuttingPanelManager::update() {
  TasksCutting* t = current();
  if (t && t->taskEnd) {
    advance();
  } else if (allDone() && end) {
    complete();
  }
}

// Called only from update with a current, ended task, so the first index is in range. The order
// matters: the old button and hint are put away before taskNumber rises, and everything after the
// increment concerns the next task.
void CuttingPanelManager::advance() {
  TasksCutting& done = tasks[static_cast<size_t>(taskNumber)];
  setButtonLive(done.taskbuton.get(), false);
  setShown(done.TutorialImage.get(), false);
  if (MessageBox* box = MessageBox::get()) box->HideMessage();
  ++taskNumber;
  TasksCutting* next = current();
  // After the last task the kind and the dialogue stay as they are; complete moves the dialogue on
  // instead, so the line does not advance twice.
  if (!next) return;
  // A fifth task makes the kind 4, which has no enumerator: the log writes "? (4)", neither branch
  // below matches, and only the button, hint and dialogue change.
  taskState = static_cast<States>(static_cast<int32_t>(taskState) + 1);
  engine::Log::info(std::string("Cutting panel step: ") + cuttingStateName(taskState) + " (" +
                    std::to_string(static_cast<int32_t>(taskState)) + ")");
  if (taskState == States::Scissors) {
    // The incision is open: the inner view takes over from the scalpel and the opening slider.
    setShown(appendixCuttingPanel.get(), true);
    // These are fixed places in the level's lists, item 0 of the first task and item 1 of the
    // second. Reordering either taskItem list changes what is hidden here.
    setShown(item(0, 0, "CuttingPanelManager.tasks[0].taskItem"), false);
    setShown(item(1, 1, "CuttingPanelManager.tasks[1].taskItem"), false);
  } else if (taskState == States::Stitching) {
    if (auto* scalpel = object().getComponent<ScalpelSlider>()) {
      scalpel->AppendixClose();
    } else {
      engine::Log::warn("CuttingPanelManager: no ScalpelSlider beside the panel to close the incision");
    }
    // taskNumber has already been raised, so one less is the task that just ended, and the
    // subtraction cannot go below zero.
    setShown(tasks[static_cast<size_t>(taskNumber) - 1].taskPlacement.get(), false);
  }
  setButtonLive(next->taskbuton.get(), true);
  setShown(next->TutorialImage.get(), true);
  if (dialogue) dialogue->NextDialogue();
}

void CuttingPanelManager::complete() {
  ApendixManager::TasksEnded(object());
  if (!medicEquipments.empty()) setShown(medicEquipments.back().get(), false);
  setShown(endTestButton.get(), true);
  if (dialogue) dialogue->NextDialogue();
  // allDone stays true from now on, so without this every later update would report the end and
  // move the dialogue again.
  end = false;
}

void CuttingPanelManager::EndTest() {
  if (ApendixManager* phases = ApendixManager::Instance()) {
    phases->CheckNextPanel();
  } else {
    engine::Log::warn("CuttingPanelManager.EndTest: the level has no ApendixManager");
  }
}

void CuttingPanelManager::registerType() {
  engine::registerEnum<States>("CuttingPanelManager.States", {{"Cutting", States::Cutting},
                                                              {"CuttOpening", States::CuttOpening},
                                                              {"Scissors", States::Scissors},
                                                              {"Stitching", States::Stitching}});
  engine::registerRecord<TasksCutting>("TasksCutting", [](auto& b) {
    b.field("taskbuton", &TasksCutting::taskbuton);
    b.field("taskPlacement", &TasksCutting::taskPlacement);
    b.field("TutorialImage", &TasksCutting::TutorialImage);
    b.field("Message", &TasksCutting::Message);
    b.field("taskEnd", &TasksCutting::taskEnd);
    b.field("taskItem", &TasksCutting::taskItem);
  });
  // Data reaches members by these strings, not by the C++ names, so a renamed member should keep
  // its old string.
  engine::registerComponent<CuttingPanelManager>("CuttingPanelManager", [](auto& b) {
    b.field("medicEquipments", &CuttingPanelManager::medicEquipments);
    b.field("equipmentsTray", &CuttingPanelManager::equipmentsTray);
    b.field("appendixCuttingPanel", &CuttingPanelManager::appendixCuttingPanel);
    b.field("endTestButton", &CuttingPanelManager::endTestButton);
    b.field("dialogue", &CuttingPanelManager::dialogue);
    b.field("taskState", &CuttingPanelManager::taskState);
    b.field("tasks", &CuttingPanelManager::tasks);
    b.field("taskNumber", &CuttingPanelManager::taskNumber);
    b.field("end", &CuttingPanelManager::end);
    b.method("SelectedItem", &CuttingPanelManager::SelectedItem);
    b.method("ActiveItem", &CuttingPanelManager::ActiveItem);
    b.method("EndTask", &CuttingPanelManager::EndTask);
    b.method("SidePanelMove", &CuttingPanelManager::SidePanelMove);
    b.method("EndTest", &CuttingPanelManager::EndTest);
  });
  engine::registerStaticReset(
      "CuttingPanelManager", [] { instance_.reset(); }, GameWorld::kLevelStatics);
}
