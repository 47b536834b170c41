// tests/surgery/SurgeryFixture.h — a small treatment level built in code on one overlay canvas:
// a side tray of buttons (each with a highlight), an instrument, a target area with one placement
// point and an animation image per task, a message box, a dialogue panel and a phase manager with
// one panel. The audio backend is the null one, recording what plays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "../game/HeardSounds.h"
#include "../game/ScreenElement.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/DialogueSystem.h"
#include "hud/MessageBox.h"
#include "surgery/ApendixManager.h"
#include "surgery/ItemToBePlaced.h"
#include "surgery/SceneManager1.h"

namespace surgerytest {

using engine::SceneObject;
using engine::Vec2;

class SurgeryTest : public GameTest {
 protected:
  SurgeryTest() : drv(h()), canvas(world().createObject("Canvas")) {
    canvas.addComponent<engine::Canvas>();
    audio = &engine::audio::install(world());
  }

  // A rect with an image, centred on (x, y) screen pixels from the parent's bottom-left corner.
  SceneObject& element(const std::string& name, float x, float y, SceneObject* parent = nullptr, float size = 80) {
    return screenElement(world(), parent ? *parent : canvas, name, x, y, size);
  }
  // A placement point with its hidden dressing as its first child.
  ItemToBePlaced& point(const std::string& name, float x, float y, SceneObject* parent = nullptr) {
    SceneObject& p = element(name, x, y, parent, 60);
    p.addComponent<engine::CanvasGroup>();
    SceneObject& dressing = element("Dressing", 30, 30, &p, 60);
    dressing.getComponent<engine::Image>()->raycastTarget = false;
    dressing.setActive(false);
    return p.addComponent<ItemToBePlaced>();
  }

  // Task i as the hand-built levels lay it out: a tray button (not yet live) that calls `press`,
  // its hidden glow, a hidden instrument (added to `tools`) and a target area that lets pointers
  // through, left shown for the caller to fill and hide. The record holds all but the instrument.
  Tasks trayTask(SceneObject& tray, int i, std::function<void()> press, std::vector<engine::Ref<SceneObject>>& tools) {
    const std::string k = std::to_string(i);
    SceneObject& b = element("Btn" + k, 50, 640 - 90.0f * i, &tray, 70);
    auto& button = b.addComponent<engine::Button>();
    button.interactable = false;
    button.onClick.addListener(std::move(press));
    SceneObject& glow = element("Glow", 35, 35, &b, 70);
    glow.getComponent<engine::Image>()->raycastTarget = false;
    glow.setActive(false);
    SceneObject& tool = element("Tool" + k, 100, 100, nullptr, 60);
    tool.getComponent<engine::Image>()->raycastTarget = false;
    tool.setActive(false);
    tools.emplace_back(&tool);
    SceneObject& area = element("Area" + k, 500, 360, nullptr, 300);
    area.getComponent<engine::Image>()->raycastTarget = false;
    Tasks t;
    t.taskbuton.reset(&button);
    t.taskPlacement.reset(&area);
    t.HighlightSprite.reset(&glow);
    t.Message = "message " + k;
    return t;
  }

  // The treatment level: `n` tasks, each task's animation `frames` sprites long.
  SceneManager1& level(int n, int frames = 3) {
    SceneObject& seqObj = world().createObject("Level", &canvas);
    seq = &seqObj.addComponent<SceneManager1>();
    // At the right edge, as a level's tray: anchored x 0 in place, 400 slid away.
    SceneObject& tray = element("Tray", 0, 0, &canvas, 100);
    tray.transform().anchorMin = tray.transform().anchorMax = tray.transform().pivot = {1, 0};
    tray.transform().sizeDelta = {100, 720};
    tray.getComponent<engine::Image>()->raycastTarget = false;
    seq->equipmentsTray.reset(&tray);
    SceneObject& box = world().createObject("Box", &canvas);
    SceneObject& boxRect = element("Rect", 640, 80, &box);
    SceneObject& boxText = world().createObject("Text", &boxRect);
    message = &box.addComponent<MessageBox>();
    message->messageBoxRect.reset(&boxRect);
    message->text.reset(&boxText.addComponent<engine::Text>());
    boxRect.setActive(false);
    SceneObject& talk = world().createObject("Dialogue", &canvas);
    dialogue = &talk.addComponent<DialogueSystem>();
    dialogue->dialogueText.reset(&world().createObject("Line", &talk).addComponent<engine::Text>());
    for (int i = 0; i < 8; ++i) dialogue->dialogues.push_back("line " + std::to_string(i));
    seq->dialogue.reset(dialogue);
    for (int i = 0; i < n; ++i) {
      Tasks t = trayTask(
          tray, i, [this, i] { seq->SelectedItem(i); }, seq->medicEquipments);
      SceneObject& area = *t.taskPlacement;
      point("Point", 150, 150, &area);
      area.setActive(false);
      SceneObject& anim = element("Anim" + std::to_string(i), 500, 360, nullptr, 200);
      anim.setActive(false);
      for (int f = 0; f < frames; ++f) t.taskAnim.push_back(engine::SpriteRef{"art/fx/frame" + std::to_string(f)});
      t.animShow.reset(anim.getComponent<engine::Image>());
      seq->tasks.push_back(std::move(t));
    }
    SceneObject& endTest = element("EndTest", 640, 600);
    endTest.setActive(false);
    seq->endTestButton.reset(&endTest);
    SceneObject& dressing = element("Dressed", 500, 360);
    dressing.setActive(false);
    seq->bandageImage.reset(&dressing);
    SceneObject& phases = world().createObject("Phases", &canvas);
    apendix = &phases.addComponent<ApendixManager>();
    SceneObject& panel = world().createObject("Panel", &canvas);
    apendix->panels.emplace_back(&panel);
    SceneObject& endPanel = world().createObject("EndPanel", &canvas);
    endPanel.setActive(false);
    apendix->gameEndPanel.reset(&endPanel);
    h().frame();
    return *seq;
  }

  std::string btn(int i) const { return "Canvas/Tray/Btn" + std::to_string(i); }
  bool shown(std::string_view path) { return h().find(path) != nullptr; }
  bool messageShown() { return message->messageBoxRect->activeInHierarchy(); }
  // The finger goes down on the tray button of task i, then across task i's point.
  void selectAndApply(int i) {
    drv.tap(btn(i));
    // A fresh press carries the instrument onto the point (a hover applies nothing).
    drv.press(btn(i));
    drv.moveTo("Canvas/Area" + std::to_string(i) + "/Point", 4);
    drv.release();
  }
  // The sound manager with an effects source and the two clips the points play.
  void withSounds() {
    SoundManager& sm = SoundManager::Instance();
    sm.gamePlayEffectsSource.reset(&sm.object().addComponent<engine::AudioSource>());
    sm.swipeSound = {"audio/swipe"};
    sm.iceSound = {"audio/ice"};
  }
  int oneShots(std::string_view clip) { return oneShotsOf(*audio, clip); }

  engine::testing::UiDriver drv;
  SceneObject& canvas;
  engine::AudioSystem* audio = nullptr;
  SceneManager1* seq = nullptr;
  MessageBox* message = nullptr;
  DialogueSystem* dialogue = nullptr;
  ApendixManager* apendix = nullptr;
};

}  // namespace surgerytest
