#include "hud/DialogueSystem.h"

#include "core/ControlScheme.h"
#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/ModeRules.h"
#include "core/TapWordings.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

bool DialogueSystem::underLevelStartPanel() const {
  const engine::SceneObject* parent = object().parent();
  return parent && parent->name() == kLevelStartPanel;
}

void DialogueSystem::showLine(int index) {
  // A step past the last line has no line to show; the text stays as it is.
  if (index < 0 || index >= static_cast<int>(dialogues.size())) {
    engine::Log::warn("DialogueSystem: no line " + std::to_string(index) + " on " + object().path());
    return;
  }
  const auto i = static_cast<size_t>(index);
  // The gentle nurse keeps the steps and softens the words where a line has a gentle form.
  const bool gentle = moderules::gentleNurse() && i < gentleDialogues.size() && !gentleDialogues[i].empty();
  shownLine_ = index;
  wordedFor_ = static_cast<int>(controlscheme::effective());
  if (engine::Text* t = dialogueText.get())
    t->setText(tapwordings::forScheme(gentle ? gentleDialogues[i] : dialogues[i]));
}

void DialogueSystem::update() {
  if (shownLine_ >= 0 && wordedFor_ != static_cast<int>(controlscheme::effective())) showLine(shownLine_);
}

void DialogueSystem::slideBy(float dy) {
  engine::SceneObject& panel = object();
  const float y = panel.transform().anchoredPosition.y + dy;
  engine::tween::moveAnchoredY(panel, y, kSlideTime).setEase(engine::Ease::OutSine);
}

void DialogueSystem::start() {
  showLine(num);
  if (underLevelStartPanel()) ++num;
}

// Over the middle of the operation, at the top of its canvas, so it shows above the patient.
void DialogueSystem::burstConfetti() {
  engine::Canvas* canvas = engine::ui::rootCanvasOf(object());
  engine::SceneObject* parent = canvas ? &canvas->object() : nullptr;
  engine::SceneObject* copy = GameWorld::resources().instantiate(*world(), kConfetti, parent);
  if (!copy) return;  // the loader has said why
  copy->transform().anchoredPosition = {0, kConfettiHeight};
}

void DialogueSystem::NextDialogue() {
  // The nurse moves on when a task is done: in Fun mode the task bursts into confetti.
  if (moderules::taskConfetti() && !underLevelStartPanel()) burstConfetti();
  slideBy(-axis);
  if (underLevelStartPanel()) showLine(num);
  ++num;
  if (num == static_cast<int>(dialogues.size())) {
    if (engine::SceneObject* b = startSurgeryButton.get()) b->setActive(true);
    if (engine::SceneObject* b = nextDialogueButton.get()) b->setActive(false);
    return;
  }
  showLine(num);
}

void DialogueSystem::MOvePanel(float yAxis) {
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND);
  slideBy(yAxis);
  axis = yAxis;
}

void DialogueSystem::registerType() {
  engine::registerComponent<DialogueSystem>("DialogueSystem", [](auto& b) {
    b.field("startSurgeryButton", &DialogueSystem::startSurgeryButton);
    b.field("nextDialogueButton", &DialogueSystem::nextDialogueButton);
    b.field("dialogues", &DialogueSystem::dialogues);
    b.field("gentleDialogues", &DialogueSystem::gentleDialogues);
    b.field("dialogueText", &DialogueSystem::dialogueText);
    b.method("NextDialogue", &DialogueSystem::NextDialogue);
    b.method("MOvePanel", &DialogueSystem::MOvePanel);
  });
}
