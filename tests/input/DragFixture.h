// A fresh game with the UI installed, one overlay canvas (at the default 1280×720 screen its
// world units are screen pixels) and helpers that place elements by their screen centre.
#pragma once

#include <string>
#include <vector>

#include "../game/GameFixture.h"
#include "../game/ScreenElement.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace droptest {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class DragTest : public GameTest {
 protected:
  DragTest() : drv(h()), canvas(world().createObject("Canvas")) {
    canvas.addComponent<engine::Canvas>();
    h().frame();
  }

  // An image centred on (x, y) screen pixels, measured from the parent's bottom-left corner.
  SceneObject& element(const std::string& name, float x, float y, SceneObject* parent = nullptr, float size = 80) {
    return screenElement(world(), parent ? *parent : canvas, name, x, y, size);
  }
  static Vec2 at(const SceneObject& o) { return o.worldPosition().xy(); }
  // Down at `from`, then `moves` moves of one frame each to `to`; the finger stays down.
  void hold(engine::testing::UiDriver& d, Vec2 from, Vec2 to, int moves = 6) {
    d.press(from);
    for (int i = 1; i <= moves; ++i) d.moveTo(engine::lerp(from, to, static_cast<float>(i) / moves));
  }

  engine::testing::UiDriver drv;
  SceneObject& canvas;
};

}  // namespace droptest
