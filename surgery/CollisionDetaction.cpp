/*
 * Turns an instrument reaching this target into the matching step of the cutting panel. There are
 * two ways in: a contact goes through onContactBegin2D, and a finger lifted near the target goes
 * through update() to judgeLetGo(). Both end in act(), which looks after the hint and lets
 * dispatch() choose the step by name. Placed instruments must also pass carried(). Progress is
 * kept in the shared CuttingPanelManager, while this object holds only whether its cutting has
 * begun and when it was shown.
 */
#include "surgery/CollisionDetaction.h"

#include <string>

#include "core/ModeRules.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxTrigger2D.h"
#include "engine/physics/BroadPhase.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "hud/MessageBox.h"
#include "input/DraggHandler.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/Gestures.h"
#include "surgery/Placing.h"
#include "surgery/SequencerCommon.h"

namespace {

using Step = CuttingPanelManager::States;

// The second of a pair (retractor, rod), brought out by the first one's contact, shows at the tray
// slot that gave the pair, not stacked on the first where the finger was lifted.
void showSecondAtSlot(engine::SceneObject* second, CuttingPanelManager& panel) {
  setShown(second, true);
  const int task = panel.taskNumber;
  // Outside the task list there is no slot to rest at, so the second instrument is shown where it
  // already stands.
  if (task < 0 || task >= static_cast<int>(panel.tasks.size())) return;
  engine::Button* slot = panel.tasks[static_cast<size_t>(task)].taskbuton.get();
  DraggHandler* held = second ? second->getComponent<DraggHandler>() : nullptr;
  if (!slot || !held) return;
  held->restAtScreenPoint(engine::ui::screenRect(slot->object()).center());
}

void showAll(const std::vector<engine::Ref<engine::SceneObject>>& list) {
  for (auto& o : list) setShown(o.get(), true);
}

engine::SceneObject* instrument(CuttingPanelManager& panel, int index) {
  // Only the upper bound is tested, as callers pass the constants 2 and 5. Index 5 needs at least
  // six instruments; with fewer, the warning is logged and null returned.
  if (index < static_cast<int>(panel.medicEquipments.size()))
    return panel.medicEquipments[static_cast<size_t>(index)].get();
  engine::Log::warn("CollisionDetaction: the cutting panel has no instrument " + std::to_string(index));
  return nullptr;
}

}  // namespace

bool CollisionDetaction::isPlaced(const std::string& name) {
  return name == "Retractor" || name == "Retractor1" || name == "Rod" || name == "Rod1";
}

std::string CollisionDetaction::whereFor(const std::string& name) {
  if (name == "Rod" || name == "Rod1") return "Lay the rod on its dashed mark by the spine.";
  // Every name but the two rods gets this text, so callers should pass only names that isPlaced
  // accepts.
  return "Bring the retractor to the dashed circle by the cut.";
}

void CollisionDetaction::onContactBegin2D(engine::SceneObject& other) {
  // A retractor or a rod brought by a press that landed here is not placed (Tap to place aside).
  if (isPlaced(other.name()) && !carried(other)) return;
  act(other);
}

bool CollisionDetaction::carried(const engine::SceneObject& instrument) const {
  if (Gestures::carriesOnto(*world(), engine::ui::screenRect(object()))) return true;
  const auto* hand = instrument.getComponent<DraggHandler>();
  // The frame of the release counts as well as the hold, because judgeLetGo() asks this question
  // just as the finger lifts. The press order ties the instrument to this press and not to an
  // earlier one.
  const engine::PointerState p = world()->input().primaryPointer();
  return hand && (p.held || p.wentUp) && hand->takenFromRestBy(p.pressOrder);
}

engine::SceneObject* CollisionDetaction::heldPlacedInstrument() const {
  // Takes the first match by name alone; whether it came by a carry is left to carried().
  for (DraggHandler* held : world()->findObjectsOfType<DraggHandler>())
    if (isPlaced(held->object().name())) return &held->object();
  return nullptr;
}

// Stamps the moment of showing on the same scale as press orders. With shownAt_ at 12, a press of
// order 12 or lower is ignored in update() and one of order 13 is judged.
void CollisionDetaction::onEnable() { shownAt_ = world()->input().eventCount(); }

void CollisionDetaction::update() {
  std::optional<engine::Vec2> at = Gestures::letGo(*world());
  // The carry that placed the first of a pair ends after the second's target shows: not its let-go.
  if (at && world()->input().primaryPointer().pressOrder > shownAt_) judgeLetGo();
}

void CollisionDetaction::judgeLetGo() {
  engine::SceneObject* held = heldPlacedInstrument();
  if (!held) return;
  const bool retractor = held->name() == "Retractor" || held->name() == "Retractor1";
  // The retractors are judged only in the step where dispatch() would accept them. The rods have
  // no step test here, just as their rows in dispatch() have none.
  if (retractor && CuttingPanelManager::Instance().taskState != Step::CuttOpening) return;
  // Judged where the contacts are: between the instrument's tip and the target's area.
  const auto* tipArea = held->getComponent<engine::BoxTrigger2D>();
  const auto* area = object().getComponent<engine::BoxTrigger2D>();
  if (!tipArea || !area) return;
  const engine::TriggerBox tip = tipArea->worldBox(), target = area->worldBox();
  // Tested before anything else, so a carried instrument within reach is placed and never counted
  // as a slip.
  if (carried(*held) && placing::inReach(target, tip)) {
    act(*held);  // within reach: it snaps into place
    return;
  }
  const bool onTarget = engine::boxesOverlapXY(target, tip);
  if (!onTarget && !placing::beside(target, tip)) return;  // let go far off: it rests there
  CuttingPanelManager& panel = CuttingPanelManager::Instance();
  const int task = panel.taskNumber;
  // Stays null when taskNumber is outside the list or the task has no button. The glide is then
  // skipped, but the message below is still given.
  engine::Button* slot = task >= 0 && task < static_cast<int>(panel.tasks.size())
                             ? panel.tasks[static_cast<size_t>(task)].taskbuton.get()
                             : nullptr;
  if (auto* hand = held->getComponent<DraggHandler>(); hand && slot)
    hand->glideBackTo(engine::ui::screenRect(slot->object()).center());
  if (onTarget) {
    if (MessageBox* box = MessageBox::get()) box->ShowMessage(whereFor(held->name()));
  } else {
    placing::missed(whereFor(held->name()));
  }
}

void CollisionDetaction::act(engine::SceneObject& other) {
  // Every contact hides the hint; in Kids mode only one that does its step.
  const bool keepHint = moderules::hintAlwaysOn();
  if (!keepHint) setShown(Tutorial.get(), false);
  const bool wasCutting = cutting_;
  dispatch(other);
  // Success is read from what dispatch() changed. Its rows end by hiding this target, except the
  // scissors row, which leaves it active and sets cutting_; that is why both are compared. A new
  // row that does neither would leave the hint up in Kids mode.
  if (keepHint && (!object().activeSelf() || cutting_ != wasCutting)) setShown(Tutorial.get(), false);
}

void CollisionDetaction::dispatch(engine::SceneObject& other) {
  const std::string& name = other.name();
  engine::Log::info(name);
  CuttingPanelManager& panel = CuttingPanelManager::Instance();
  const Step step = panel.taskState;
  engine::SceneObject& self = object();

  if (name == "Scalpel") {
    if (step != Step::Cutting) return;
    other.setActive(false);
    panel.ActiveItem(0);
    self.setActive(false);
  } else if (name == "Retractor") {
    if (step != Step::CuttOpening) return;
    SoundManager::Instance().PlaySwipeSound();
    setShown(refractor1Image.get(), true);
    panel.ActiveItem(0);
    showSecondAtSlot(refractor2.get(), panel);
    self.setActive(false);
  } else if (name == "Retractor1") {
    if (step != Step::CuttOpening) return;
    SoundManager::Instance().PlaySwipeSound();
    setShown(refractor2Image.get(), true);
    panel.ActiveItem(1);
    setShown(refractor2.get(), false);
    self.setActive(false);
    if (animShow) animShow->object().setActive(false);
    setShown(refractor2Image.get(), false);
    setShown(refractor1Image.get(), false);
    setShown(cuttingImage.get(), false);
  } else if (name == "Scissors") {
    // The target stays active while the organ is being cut, so the step alone would let a second
    // contact start the routine again.
    if (step != Step::Scissors || cutting_) return;
    cutting_ = true;
    // Only the picture goes, not the object: organCutting() runs on this object and hides the
    // parent when it is done.
    if (auto* image = self.getComponent<engine::Image>()) image->setEnabled(false);
    setShown(scssorImage.get(), true);
    other.setActive(false);
    startRoutine(organCutting());
  } else if (name == "Drill") {
    // Shares the Scissors step with the row above; the instrument's name alone tells the two
    // apart.
    if (step != Step::Scissors) return;
    setShown(instrument(panel, kDrillTask), false);
    showAll(drillButtons);
    self.setActive(false);
  } else if (name == "Rod") {
    SoundManager::Instance().PlaySwipeSound();
    setShown(rod1Image.get(), true);
    panel.ActiveItem(0);
    showSecondAtSlot(rod2.get(), panel);
    other.setActive(false);
    self.setActive(false);
  } else if (name == "Rod1") {
    SoundManager::Instance().PlaySwipeSound();
    setShown(rod2Image.get(), true);
    setShown(rod2.get(), false);
    // The second rod completes the pair, so it ends the task, where the first only brought out its
    // partner.
    panel.EndTask();
    self.setActive(false);
  } else if (name == "Screw") {
    setShown(instrument(panel, kScrewTask), false);
    showAll(screwButtons);
    self.setActive(false);
  }
}

engine::Routine CollisionDetaction::organCutting() {
  for (size_t i = 0; i < appendixCuttingSprites.size(); ++i) {
    SoundManager::Instance().PlaySoundEffect(SoundManager::Instance().scisssorsSound);
    if (apendixShow) apendixShow->sprite = appendixCuttingSprites[i];
    // Every sprite is held for the full time, the last one too: 4 sprites take 2 seconds. With an
    // empty list the task ends without a wait.
    co_await engine::Wait(kOrganCuttingFrame);
  }
  CuttingPanelManager::Instance().EndTask();
  // Comes last because hiding the parent takes this target, which runs the routine, out of the
  // scene with it.
  if (engine::SceneObject* parent = object().parent()) parent->setActive(false);
}

void CollisionDetaction::registerType() {
  engine::registerComponent<CollisionDetaction>("CollisionDetaction", [](auto& b) {
    // Level data sets fields by these strings, so a member can be renamed in code but its string
    // has to stay.
    b.field("appendixCuttingSprites", &CollisionDetaction::appendixCuttingSprites);
    b.field("refractor2", &CollisionDetaction::refractor2);
    b.field("refractor1Image", &CollisionDetaction::refractor1Image);
    b.field("refractor2Image", &CollisionDetaction::refractor2Image);
    b.field("cuttingImage", &CollisionDetaction::cuttingImage);
    b.field("rod1Image", &CollisionDetaction::rod1Image);
    b.field("rod2Image", &CollisionDetaction::rod2Image);
    b.field("rod2", &CollisionDetaction::rod2);
    b.field("scssorImage", &CollisionDetaction::scssorImage);
    b.field("animShow", &CollisionDetaction::animShow);
    b.field("apendixShow", &CollisionDetaction::apendixShow);
    b.field("drillButtons", &CollisionDetaction::drillButtons);
    b.field("screwButtons", &CollisionDetaction::screwButtons);
    b.field("Tutorial", &CollisionDetaction::Tutorial);
    b.field("cuttOpeningSprites", &CollisionDetaction::cuttOpeningSprites);
    b.field("drillSprites", &CollisionDetaction::drillSprites);
    b.field("appendixCuttingPanel", &CollisionDetaction::appendixCuttingPanel);
  });
}
