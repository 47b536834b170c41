// tests/surgery/CutAndWoundFixture.h — a small cut-and-wound level built in code: one task per
// kind given, each with a tray button (and highlight), an instrument and a target area, plus the
// message box and dialogue of the treatment fixture. Every press of button i selects task i.
#pragma once

#include <string>
#include <vector>

#include "SurgeryFixture.h"
#include "surgery/CutAndWoundManager.h"

namespace surgerytest {

class CutAndWoundTest : public SurgeryTest {
 protected:
  CutAndWoundManager& cutLevel(const std::vector<States>& kinds) {
    level(0);  // tray, message box and dialogue
    SceneObject& mgrObj = world().createObject("Wounds", &canvas);
    cw = &mgrObj.addComponent<CutAndWoundManager>();
    cw->equipmentsTray.reset(&h().require("Canvas/Tray"));
    cw->dialogue.reset(dialogue);
    SceneObject& tray = h().require("Canvas/Tray");
    for (size_t i = 0; i < kinds.size(); ++i) {
      const std::string k = std::to_string(i);
      SceneObject& b = element("Btn" + k, 50, 640 - 90.0f * i, &tray, 70);
      auto& button = b.addComponent<engine::Button>();
      button.interactable = false;
      button.onClick.addListener([this, i] { cw->SelectedItem(static_cast<int>(i)); });
      SceneObject& glow = element("Glow", 35, 35, &b, 70);
      glow.getComponent<engine::Image>()->raycastTarget = false;
      glow.setActive(false);
      SceneObject& tool = element("Tool" + k, 100, 100, nullptr, 60);
      tool.getComponent<engine::Image>()->raycastTarget = false;
      tool.setActive(false);
      SceneObject& area = element("Area" + k, 500, 360, nullptr, 300);
      area.getComponent<engine::Image>()->raycastTarget = false;
      area.setActive(false);
      Tasks t;
      t.taskbuton.reset(&button);
      t.taskPlacement.reset(&area);
      t.HighlightSprite.reset(&glow);
      t.Message = "message " + k;
      t.taskState = kinds[i];
      cw->tasks.push_back(std::move(t));
      cw->medicEquipments.emplace_back(&tool);
    }
    h().frame();
    return *cw;
  }

  bool live(int i) { return cw->tasks[static_cast<size_t>(i)].taskbuton->interactable; }
  // Ends the current task the way an instrument does, and lets the end delay run out.
  void finishCurrent() {
    cw->EndTask();
    h().seconds(cw->endTaskTime + 0.05);
  }

  CutAndWoundManager* cw = nullptr;
};

}  // namespace surgerytest
