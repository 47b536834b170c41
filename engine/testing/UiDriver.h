// engine/testing/UiDriver.h — pointer input for tests and automation: taps, presses, drags along
// a path and slider slides, by object path (the centre of the object's rect on screen) or by
// screen point. Everything goes in as raw pointer events through World::input(), one event per
// frame, so the UI event system sees what a finger would make it see.
//
//   engine::testing::UiDriver ui(h);          // touch 0; UiDriver(h, -1) drives the mouse
//   ui.tap("HUD/PauseButton");
//   ui.drag("Tray/Scalpel", "Patient/Wound");
//   ui.slide("Panel/ScalpelSlider", 1.0f);     // through its handle
//   ui.press("Tray/Forceps"); ui.moveTo("Patient/Shard", 12); ui.release();   // a held gesture
//
// Paths are resolved with Harness::require, so a wrong path throws naming it.
// Dependencies: engine/core, engine/ui, Harness.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/testing/Harness.h"

namespace engine {
class SceneObject;
class UiSystem;
}  // namespace engine

namespace engine::testing {

class UiDriver {
 public:
  // Installs the world's UI when it is not yet there.
  explicit UiDriver(Harness& h, int pointerId = 0);

  int pointerId() const { return id_; }
  void setPointerId(int id) { id_ = id; }
  UiSystem& ui() const { return *ui_; }
  void setScreenSize(Vec2 pixels);

  // The centre of an object's rect in screen pixels (laid out for the current screen).
  Vec2 screenPoint(std::string_view path) const;
  Vec2 screenPoint(const SceneObject& obj) const;

  // One frame each: down, then up. A tap by path or object is a deliberate one, as a player who
  // looks first: when a screen has just come up under the last tap (the event system's
  // double-tap rule would refuse the click) it waits for that to pass. A tap by screen point is
  // raw input, so two of them make a double tap.
  void tap(std::string_view path);
  void tap(const SceneObject& obj);
  void tap(Vec2 screen);
  void press(std::string_view path);
  void press(Vec2 screen);
  void moveTo(Vec2 screen);  // one move event, one frame
  // From where the pointer is, in `steps` moves of one frame each (held or hovering).
  void moveTo(Vec2 screen, int steps);
  void moveTo(std::string_view path, int steps = 8);
  void release();  // where the pointer is now
  void release(Vec2 screen);
  void cancel();
  // Down at the first point, moves through the others (`steps` moves per segment), up at the last.
  void drag(const std::vector<Vec2>& path, int steps = 8);
  void drag(std::string_view from, std::string_view to, int steps = 8);
  void drag(std::string_view from, Vec2 to, int steps = 8);
  // Takes the slider's handle (or its slide area at the current value) and drags it to where
  // `value` lies; returns the slider's value afterwards.
  float slide(std::string_view sliderPath, float value, int steps = 8);

 private:
  void send(PointerPhase phase, Vec2 at);
  void tapWhenTaken(Vec2 screen);

  Harness& h_;
  UiSystem* ui_;
  int id_;
  Vec2 at_;
};

}  // namespace engine::testing
