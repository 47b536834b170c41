/*
 * Turns touches on a wound point, and let-goes near one, into progress of the running task. Enter,
 * press and sweep events share one path: asked checks the gesture, then the point's stage sends it
 * to enterTreatment or enterCutAndWound, which show a dressing, fade a spot or start the
 * sequencer's animation. For animation tasks, update also watches for the finger lifting and
 * judgeLetGo settles that press once for the whole group. The counters are static, so whichever
 * point brings a count to its target ends the task for them all.
 */
#include "surgery/ItemToBePlaced.h"

#include <optional>
#include <string>

#include "core/ControlScheme.h"
#include "core/GameHooks.h"
#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "input/DraggHandler.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/Gestures.h"
#include "surgery/Placing.h"
#include "surgery/SceneManager1.h"
#include "surgery/TraySlotSlip.h"

namespace {
bool isAnimationTask(States s) { return s == States::Tournque || s == States::Needle || s == States::bandage; }
}  // namespace

// A point without a child gives null and then ignores cotton, ointment and sanitizer, while the
// animation tasks still work on it.
engine::SceneObject* ItemToBePlaced::item() const {
  const auto& kids = object().children();
  return kids.empty() ? nullptr : kids.front().get();
}

bool ItemToBePlaced::isWiped(States s) { return s == States::Cotton || s == States::Sanitizer; }

States ItemToBePlaced::runningTask() const {
  return WoundAndCutStage ? CutAndWoundManager::Instance().currenttaskState : SceneManager1::Instance().taskState;
}

// The press is remembered only in the frame it went down, so the enter and the press event of one
// tap give a single answer. A carry that enters later in its press is not recorded here; there a
// taken spot is kept from answering again by no longer taking hits.
bool ItemToBePlaced::asked(const engine::PointerEventData& e) {
  const States task = runningTask();
  const engine::PointerState* p = world()->input().pointer(e.pointerId);
  if (!p) return false;
  if (p->pressOrder == pressTaken_) return false;  // the enter and the press of one tap
  bool ok = false;
  if (task == States::Ointment) {
    ok = Gestures::dabs(*world(), e.pointerId);  // a press of its own on each point
  } else if (isWiped(task) || isAnimationTask(task)) {
    ok = Gestures::arrives(*world(), e.pointerId);
    if (ok && isWiped(task)) Gestures::spotTaken(*world(), e.pointerId);
  } else {
    return false;  // no task of this point's
  }
  if (ok && p->wentDown) pressTaken_ = p->pressOrder;
  return ok;
}

void ItemToBePlaced::onPointerEnter(const engine::PointerEventData& e) {
  if (!asked(e)) return;
  // Noted as soon as the touch is accepted, so that when the same press lifts later, judgeLetGo
  // sees the instrument is already on and neither places it twice nor counts a slip.
  if (isAnimationTask(runningTask()))
    if (const engine::PointerState* p = world()->input().pointer(e.pointerId)) placedBy_ = p->pressOrder;
  if (WoundAndCutStage) {
    enterCutAndWound();
  } else {
    enterTreatment();
  }
}

void ItemToBePlaced::onEnable() {
  // Press numbers are compared with this event count in judgeLetGo: only a press with a higher
  // number began after the point showed.
  shownAt_ = world()->input().eventCount();
  // A spot with its dressing and a group to stop taking hits with grows under steady targets.
  if (item() && object().getComponent<engine::CanvasGroup>()) placing::growHitArea(object());
}

void ItemToBePlaced::update() {
  if (!isAnimationTask(runningTask())) return;
  const std::optional<engine::Vec2> at = Gestures::letGo(*world());
  if (!at) return;
  const uint64_t press = world()->input().primaryPointer().pressOrder;
  if (judgedWorld_ == world() && judgedPress_ == press) return;  // another point judged it
  // Stored before judging, so a let-go that leads to nothing is not judged again by the next
  // point's update.
  judgedWorld_ = world();
  judgedPress_ = press;
  judgeLetGo(*at, press);
}

void ItemToBePlaced::judgeLetGo(engine::Vec2 at, uint64_t press) {
  // The running task's instrument, out of the tray (a stroke of the task before is not judged).
  std::vector<Tasks>& tasks = WoundAndCutStage ? CutAndWoundManager::Instance().tasks : SceneManager1::Instance().tasks;
  auto& kit = WoundAndCutStage ? CutAndWoundManager::Instance().medicEquipments
                               : SceneManager1::Instance().medicEquipments;
  const int n = WoundAndCutStage ? CutAndWoundManager::Instance().taskNumber : SceneManager1::Instance().taskNumber;
  if (n < 0) return;
  const auto i = static_cast<size_t>(n);
  engine::SceneObject* tool = i < kit.size() ? kit[i].get() : nullptr;
  if (!tool || !tool->activeInHierarchy()) return;
  // The points that judge this press: those of this sequencer shown before it began.
  std::vector<ItemToBePlaced*> points;
  // Points of the other sequencer are left out, as are those that appeared during the press, such
  // as a next wound shown under a finger still down.
  for (ItemToBePlaced* point : world()->findObjectsOfType<ItemToBePlaced>())
    if (point->isActiveAndEnabled() && point->WoundAndCutStage == WoundAndCutStage && press > point->shownAt_)
      points.push_back(point);
  // All points are checked before any may snap; otherwise a press that placed the instrument on
  // one point could place it again on a neighbour.
  for (const ItemToBePlaced* point : points)
    if (point->placedBy_ == press) return;  // this press has put it on already
  for (ItemToBePlaced* point : points) {
    if (!Gestures::carriesOnto(*world(), engine::ui::screenRect(point->object())) ||
        !placing::inReach(point->object(), at))
      continue;
    point->placedBy_ = press;
    if (WoundAndCutStage) {
      point->enterCutAndWound();  // within reach: it snaps on
    } else {
      point->enterTreatment();
    }
    return;
  }
  // The slip waits until every point has been looked at, because a let-go inside a later point's
  // rectangle cancels it even when an earlier point found it near.
  bool near = false;
  for (const ItemToBePlaced* point : points) {
    if (engine::ui::screenRect(point->object()).contains(at)) return;  // on a point: its own answer
    near = near || placing::beside(point->object(), at);
  }
  if (!near) return;
  engine::Button* slot = i < tasks.size() ? tasks[i].taskbuton.get() : nullptr;
  // The glide needs both the drag handler and the task's tray button; the slip is reported even
  // without them.
  if (auto* hand = tool->getComponent<DraggHandler>(); hand && slot)
    hand->glideBackTo(engine::ui::screenRect(slot->object()).center());
  // Named by instrument, so worded here for each scheme rather than in the wordings table.
  const std::string what = TraySlotSlip::InstrumentOf(tool->name());
  placing::missed(controlscheme::effective() == ControlScheme::TapToPlace
                      ? "Tap the dashed circle to place the " + what + "."
                      : "Bring the " + what + " to the dashed circle.");
}

void ItemToBePlaced::stopTakingHits(bool alsoImage) {
  if (auto* group = object().getComponent<engine::CanvasGroup>()) {
    group->blocksRaycasts = false;
    group->interactable = false;
  }
  if (alsoImage)
    if (auto* image = object().getComponent<engine::Image>()) image->raycastTarget = false;
}

void ItemToBePlaced::takePoint() {
  SoundManager::Instance().PlaySwipeSound();
  if (engine::SceneObject* dressing = item()) dressing->setActive(true);
  stopTakingHits(true);
}

void ItemToBePlaced::enterTreatment() {
  SceneManager1& seq = SceneManager1::Instance();
  const States state = seq.taskState;
  if (item() && state == States::Cotton) {
    SoundManager::Instance().PlaySwipeSound();
    engine::Log::info(std::to_string(count1));
    item()->setActive(true);
    stopTakingHits(false);
    engine::Log::info("Point Finished");
    // The fifth point raises count1 from 4 to 5 and ends the task.
    if (++count1 == kCottonPoints) {
      OnJobFinished.invoke(0);
      SceneManager1::Instance().EndTask();
      // Parked after EndTask, because a point disabled during that call sets count1 to 0 and would
      // undo it. From -1000 a further touch only reaches -999, so the task is not ended twice.
      count1 = kCottonDone;
    }
  } else if (isAnimationTask(state)) {
    seq.AnimPlay();
    engine::Log::info("Tutorial here");
    if (Tutorial) Tutorial->setActive(false);
  }
}

// Apart from the animation tasks, a point answers only when its itemType matches the running task.
// The shared count is measured against the NoOfitems of the point just touched, so points of one
// task need the same number.
void ItemToBePlaced::enterCutAndWound() {
  CutAndWoundManager& seq = CutAndWoundManager::Instance();
  const States state = seq.currenttaskState;
  const bool hasItem = item() != nullptr;
  if (hasItem && state == States::Cotton && itemType == States::Cotton) {
    takePoint();
    LocalPlacements();
    if (++count >= NoOfitems) {
      engine::Log::info("Item to place call");
      CutAndWoundManager::Instance().EndTask();
      count = 0;
    }
  } else if (hasItem && state == States::Ointment && itemType == States::Ointment) {
    takePoint();
    if (++count >= NoOfitems) {
      engine::Log::info("Item to place call 2");
      CutAndWoundManager::Instance().EndTask();
      count = 0;
    }
  } else if (isAnimationTask(state)) {
    seq.AnimPlay(true);
  } else if (hasItem && state == States::Sanitizer && itemType == States::Sanitizer) {
    TakeSanitizerSpot();
  }
}

void ItemToBePlaced::TakeSanitizerSpot() {
  if (!item() || itemType != States::Sanitizer) return;
  if (CutAndWoundManager::Instance().currenttaskState != States::Sanitizer) return;  // the task has moved on
  const float now = static_cast<float>(world()->time().time);
  // timepassed holds the time from which the next spot may be taken, and 0 means no wait. A spot
  // taken at 10.0 s sets it to 10.2.
  if (timepassed != 0 && timepassed >= now) {
    // Swept over too soon after the previous spot: it still counts, when its turn comes. It takes
    // no more touches meanwhile, so a finger going back and forth cannot queue it twice.
    stopTakingHits(false);
    // The extra 0.01 s carries the retry past the limit, since an equal time is still refused. A
    // spot swept at 10.05 s waits 0.16 s, until about 10.21. If two are waiting, the first to run
    // moves the limit on and the other queues again.
    schedule("TakeSanitizerSpot", timepassed - now + kSanitizerGap * 0.05f);
    return;
  }
  SoundManager::Instance().PlaySwipeSound();
  timepassed = now + kSanitizerGap;
  gameHooks().fadePlaced(object());
  stopTakingHits(false);
  ++count;
  LocalPlacements();
  if (count >= NoOfitems) {
    OnJobFinished.invoke(0);
    CutAndWoundManager::Instance().EndTask();
    // Cleared so that the first spot of a later sanitizer task does not have to wait.
    timepassed = 0;
    count = 0;
  }
}

// Moves on from one wound to the next within a task. With a threshold of 3, two spots only count
// and the third hides this point's current items and shows its next ones. With the default 0 every
// call switches. Only LocalCount restarts, so count runs on across the wounds.
void ItemToBePlaced::LocalPlacements() {
  ++LocalCount;
  engine::Log::info(std::string(statesName(CutAndWoundManager::Instance().currenttaskState)) +
                    " placing = " + std::to_string(LocalCount));
  if (LocalCount < Threshold_To_Enable_Next) return;
  LocalCount = 0;
  engine::Log::info("This Wound Completed");
  for (auto& o : CurrentWoundItems)
    if (o) o->setActive(false);
  for (auto& o : NextWoundItems)
    if (o) o->setActive(true);
}

void ItemToBePlaced::registerType() {
  engine::registerComponent<ItemToBePlaced>("ItemToBePlaced", [](auto& b) {
    b.field("WoundAndCutStage", &ItemToBePlaced::WoundAndCutStage);
    b.field("itemType", &ItemToBePlaced::itemType);
    b.field("NoOfitems", &ItemToBePlaced::NoOfitems);
    b.field("OnJobFinished", &ItemToBePlaced::OnJobFinished);
    b.field("Tutorial", &ItemToBePlaced::Tutorial);
    b.field("CurrentWoundItems", &ItemToBePlaced::CurrentWoundItems);
    b.field("NextWoundItems", &ItemToBePlaced::NextWoundItems);
    b.field("Threshold_To_Enable_Next", &ItemToBePlaced::Threshold_To_Enable_Next);
    b.method("LocalPlacements", &ItemToBePlaced::LocalPlacements);
    // TakeSanitizerSpot passes this same name to schedule for its delayed retry, so the two
    // strings must stay alike.
    b.method("TakeSanitizerSpot", &ItemToBePlaced::TakeSanitizerSpot);
  });
  engine::registerStaticReset(
      "ItemToBePlaced",
      [] {
        timepassed = 0;
        count = count1 = LocalCount = 0;
        // Press numbers start again with each world and a new world may get the old one's address,
        // so a kept pair could make a fresh let-go look already judged.
        judgedWorld_ = nullptr;
        judgedPress_ = 0;
      },
      GameWorld::kLevelStatics);
}
