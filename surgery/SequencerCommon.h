// surgery/SequencerCommon.h — what the operations' sequencers do alike: find the level's one
// sequencer (the cached instance, else the first in the scene, else an empty one on a new object
// named "AllRef", so callers never get null), switch a tray button live together with the image
// that takes its pointer hits, and read a data-given equipment index safely. SequencerTray is
// the tray and the selection they share: the current task, the instrument of a tray index, the
// tray sliding aside while an instrument is out and back for the next pick, a picked task's
// target area and message shown, and which task's instrument has been picked from the tray.
// Dependencies: core/CheckedIndex, core/GameWorld, engine/core, engine/tween, engine/ui (Button,
// Image), hud/MessageBox.
#pragma once

#include <string>
#include <vector>

#include "core/CheckedIndex.h"
#include "core/GameWorld.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

template <typename T>
T& findOrMakeAllRef(engine::Ref<T>& cache) {
  if (T* live = cache.get()) return *live;
  engine::World& world = GameWorld::requireWorld();
  T* found = world.findObjectOfType<T>();
  if (!found) found = &world.createObject("AllRef").template addComponent<T>();
  cache.reset(found);
  return *found;
}

// Shows or hides an optional object; null is skipped.
void setShown(engine::SceneObject* o, bool on);

// A tray button and the image that takes its pointer hits, switched together; null is skipped.
// A slot that answers wrong picks (TraySlotSlip) keeps taking hits while dead.
void setButtonLive(engine::Button* b, bool on);

// The equipment at `index`, or null (with a warning naming `what`) when data gave a bad index.
engine::SceneObject* checkedEquipment(const std::vector<engine::Ref<engine::SceneObject>>& list, long long index,
                                      const char* what);

// Where the tray goes while an instrument is out, and how fast.
struct TrayTravel {
  static constexpr float kTrayAside = 400;  // anchored x of the slid-away tray
  static constexpr float kTraySlideTime = 0.6f;
};

// Slides `tray` (null: nothing) to anchored x `x` over the slide time.
void slideTrayTo(engine::SceneObject* tray, float x);
// A picked task's target area shown (null: none) and its message in the message box (empty: none).
void showTaskTarget(engine::SceneObject* placement, const std::string& message);

// The tray-and-selection part of a sequencer `S` whose tasks are `Task` records (a tray button,
// a target area `taskPlacement`, a `Message`): S derives from SequencerTray<S, Task> and has the
// public fields `tasks`, `taskNumber`, `medicEquipments` and `equipmentsTray`.
template <class S, class Task>
class SequencerTray : public TrayTravel {
 public:
  // The current task when its instrument has been picked from tray slot `slot` and the task has
  // not ended (the instrument in the hand or at work), else null.
  const Task* pickedFrom(const engine::SceneObject& slot) const {
    const auto& s = static_cast<const S&>(*this);
    if (picked_ != s.taskNumber || picked_ < 0 || picked_ >= static_cast<int>(s.tasks.size())) return nullptr;
    const Task& t = s.tasks[static_cast<size_t>(picked_)];
    if (t.taskEnd || !t.taskbuton || &t.taskbuton->object() != &slot) return nullptr;
    return &t;
  }

 protected:
  // A tray press brought out the instrument of task `task`.
  void notePicked(int task) { picked_ = task; }
  int picked() const { return picked_; }

  // The current task, or null once the list is done (or before it, for a bad number).
  Task* current() {
    auto& s = static_cast<S&>(*this);
    if (s.taskNumber < 0 || s.taskNumber >= static_cast<int>(s.tasks.size())) return nullptr;
    return &s.tasks[static_cast<size_t>(s.taskNumber)];
  }
  // The instrument of tray index `index`, or null (with a warning naming `what`) for a bad one.
  engine::SceneObject* equipment(long long index, const char* what) {
    return checkedEquipment(static_cast<S&>(*this).medicEquipments, index, what);
  }
  void slideTray(float x) { slideTrayTo(static_cast<S&>(*this).equipmentsTray.get(), x); }
  // The tray out of the way while an instrument is in the hand, and back for the next pick.
  void trayAside() { slideTray(kTrayAside); }
  void trayBack() { slideTray(0); }
  static void showTarget(const Task& t) { showTaskTarget(t.taskPlacement.get(), t.Message); }

 private:
  int picked_ = -1;  // the task whose instrument a tray press last brought out
};
