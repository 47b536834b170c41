// tests/game/ScreenElement.h — a square image placed by its centre in screen pixels, as the
// hand-built test scenes lay out buttons, instruments and targets on an overlay canvas.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

// A rect with an image, centred on (x, y) screen pixels from `parent`'s bottom-left corner.
inline engine::SceneObject& screenElement(engine::World& world, engine::SceneObject& parent, const std::string& name,
                                          float x, float y, float size) {
  engine::SceneObject& o = world.createObject(name, &parent);
  engine::Transform& t = o.transform();
  t.isRect = true;
  t.anchorMin = t.anchorMax = {0, 0};
  t.sizeDelta = {size, size};
  t.anchoredPosition = {x, y};
  o.addComponent<engine::Image>();
  return o;
}
