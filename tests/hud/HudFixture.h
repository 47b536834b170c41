// tests/hud/HudFixture.h — the level's shared parts (timer display, intro, dialogue panel, message
// box) copied from their templates onto one overlay canvas, driven by pointer input, with the
// game in its GAMEPLAY state and the null audio backend recording what plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "../game/GameFixture.h"
#include "../game/HeardSounds.h"
#include "core/GameManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/HUDManager.h"
#include "hud/Timer.h"

class HudTest : public GameTest {
 protected:
  HudTest() : canvas_(&world().createObject("Canvas")) {
    canvas_->addComponent<engine::Canvas>();
    ui_ = std::make_unique<engine::testing::UiDriver>(h());
    audio_ = &engine::audio::install(world());
    world().random().seed(7);
    gm().SetGameState(GameState::GAMEPLAY);
  }

  GameManager& gm() { return GameManager::Instance(); }
  GameState state() { return gm().currentGameState; }
  engine::testing::UiDriver& ui() { return *ui_; }
  engine::SceneObject& canvas() { return *canvas_; }

  // A copy of a shared level part on the canvas; the copy's first frame has not run yet.
  engine::SceneObject& part(std::string_view name) {
    engine::SceneObject* o = h().instantiate("Levels/Shared/" + std::string(name), canvas_);
    if (!o) throw std::runtime_error("no template Levels/Shared/" + std::string(name));
    return *o;
  }
  // The timer display, shown and through its first frame.
  Timer& runningTimer(float timeLeft = 240) {
    engine::SceneObject& display = part("TimerDisplay");
    Timer* t = display.getComponent<Timer>();
    t->timeLeft = timeLeft;
    display.setActive(true);
    h().frame();
    return *t;
  }
  std::string text(std::string_view path) { return h().require(path, true).getComponent<engine::Text>()->text; }
  std::string clock() { return text("Canvas/TimerDisplay(Clone)/Clock"); }
  std::string rate() { return text("Canvas/TimerDisplay(Clone)/Rate"); }
  std::string beat() {
    return h().require("Canvas/TimerDisplay(Clone)/Screen/Beat").getComponent<engine::Image>()->sprite.path;
  }
  int oneShots(std::string_view clip) { return oneShotsOf(*audio_, clip); }

  engine::SceneObject* canvas_;
  std::unique_ptr<engine::testing::UiDriver> ui_;
  engine::AudioSystem* audio_ = nullptr;
};
