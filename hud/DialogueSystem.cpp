#include "hud/DialogueSystem.h"

#include "core/GameManager.h"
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
  if (engine::Text* t = dialogueText.get()) t->setText(dialogues[static_cast<size_t>(index)]);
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

void DialogueSystem::NextDialogue() {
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
    b.field("dialogueText", &DialogueSystem::dialogueText);
    b.method("NextDialogue", &DialogueSystem::NextDialogue);
    b.method("MOvePanel", &DialogueSystem::MOvePanel);
  });
}
