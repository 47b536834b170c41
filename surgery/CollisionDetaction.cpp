#include "surgery/CollisionDetaction.h"

#include <string>

#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "input/DraggHandler.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/SequencerCommon.h"

namespace {

using Step = CuttingPanelManager::States;

// The second of a pair (retractor, rod), brought out by the first one's contact, shows at the tray
// slot that gave the pair, not stacked on the first where the finger was lifted.
void showSecondAtSlot(engine::SceneObject* second, CuttingPanelManager& panel) {
  setShown(second, true);
  const int task = panel.taskNumber;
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
  if (index < static_cast<int>(panel.medicEquipments.size())) return panel.medicEquipments[static_cast<size_t>(index)].get();
  engine::Log::warn("CollisionDetaction: the cutting panel has no instrument " + std::to_string(index));
  return nullptr;
}

}  // namespace

void CollisionDetaction::onContactBegin2D(engine::SceneObject& other) {
  setShown(Tutorial.get(), false);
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
    if (step != Step::Scissors || cutting_) return;
    cutting_ = true;
    if (auto* image = self.getComponent<engine::Image>()) image->setEnabled(false);
    setShown(scssorImage.get(), true);
    other.setActive(false);
    startRoutine(organCutting());
  } else if (name == "Drill") {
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
    co_await engine::Wait(kOrganCuttingFrame);
  }
  CuttingPanelManager::Instance().EndTask();
  if (engine::SceneObject* parent = object().parent()) parent->setActive(false);
}

void CollisionDetaction::registerType() {
  engine::registerComponent<CollisionDetaction>("CollisionDetaction", [](auto& b) {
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
