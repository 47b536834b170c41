#include "surgery/CutAndWoundManager.h"

#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "hud/MessageBox.h"

CutAndWoundManager& CutAndWoundManager::Instance() {
  if (CutAndWoundManager* live = instance_.get()) return *live;
  engine::World& world = GameWorld::requireWorld();
  CutAndWoundManager* found = world.findObjectOfType<CutAndWoundManager>();
  if (!found) found = &world.createObject("AllRef").addComponent<CutAndWoundManager>();
  instance_.reset(found);
  return *found;
}

Tasks* CutAndWoundManager::current() {
  if (taskNumber < 0 || taskNumber >= static_cast<int>(tasks.size())) return nullptr;
  return &tasks[static_cast<size_t>(taskNumber)];
}

void CutAndWoundManager::AnimPlay(bool isToEndTask) {
  Tasks* t = current();
  if (!t || !t->animShow) return;
  t->animShow->object().setActive(true);
  if (taskNumber < static_cast<int>(medicEquipments.size()))
    if (engine::SceneObject* tool = medicEquipments[static_cast<size_t>(taskNumber)].get()) tool->setActive(false);
  if (t->taskPlacement) t->taskPlacement->setActive(false);
  if (t->taskbuton && !t->taskbuton->object().children().empty())
    t->taskbuton->object().children().front()->setActive(false);
  if (MessageBox* box = MessageBox::get()) box->HideMessage();
  startRoutine(playTaskAnimation(taskNumber, isToEndTask));
}

engine::Routine CutAndWoundManager::playTaskAnimation(int index, bool isToEndTask) {
  for (size_t i = 0;; ++i) {
    if (index >= static_cast<int>(tasks.size())) co_return;
    Tasks& t = tasks[static_cast<size_t>(index)];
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

void CutAndWoundManager::EndTask() { schedule("EndTaskFunctionality", endTaskTime); }

void CutAndWoundManager::EndTaskFunctionality() {
  Tasks* t = current();
  if (!t) return;
  if ((t->taskState == States::Sanitizer || t->taskState == States::Cotton) && t->taskPlacement)
    t->taskPlacement->setActive(false);
  if (taskNumber < static_cast<int>(medicEquipments.size()))
    if (engine::SceneObject* tool = medicEquipments[static_cast<size_t>(taskNumber)].get()) tool->setActive(false);
  t->taskEnd = true;
}

void CutAndWoundManager::registerType() {
  engine::registerComponent<CutAndWoundManager>("CutAndWoundManager", [](auto& b) {
    b.field("endTaskTime", &CutAndWoundManager::endTaskTime);
    b.field("medicEquipments", &CutAndWoundManager::medicEquipments);
    b.field("currenttaskState", &CutAndWoundManager::currenttaskState);
    b.field("tasks", &CutAndWoundManager::tasks);
    b.field("taskNumber", &CutAndWoundManager::taskNumber);
    b.method("AnimPlay", &CutAndWoundManager::AnimPlay);
    b.method("EndTask", &CutAndWoundManager::EndTask);
    b.method("EndTaskFunctionality", &CutAndWoundManager::EndTaskFunctionality);
  });
  engine::registerStaticReset("CutAndWoundManager", [] { instance_.reset(); }, GameWorld::kLevelStatics);
}
