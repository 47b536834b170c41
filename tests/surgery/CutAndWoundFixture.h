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
      Tasks t = trayTask(
          tray, static_cast<int>(i), [this, i] { cw->SelectedItem(static_cast<int>(i)); }, cw->medicEquipments);
      t.taskPlacement->setActive(false);
      t.taskState = kinds[i];
      cw->tasks.push_back(std::move(t));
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
