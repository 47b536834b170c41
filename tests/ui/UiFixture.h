// A harness with the UI installed, one overlay canvas and helpers that place rects by their
// screen-pixel centre (at the default 1280×720 screen one reference pixel is one screen pixel).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

using namespace engine;

// Writes "<object>:<event>#<pointer>" for every pointer event it hears.
struct Recorder : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler,
                  DropHandler {
  std::vector<std::string>* log = nullptr;
  bool threshold = true;
  void put(const char* what, const PointerEventData& e) {
    if (log) log->push_back(object().name() + ":" + what + "#" + std::to_string(e.pointerId));
  }
  void onPointerDown(const PointerEventData& e) override { put("down", e); }
  void onPointerUp(const PointerEventData& e) override { put("up", e); }
  void onPointerClick(const PointerEventData& e) override { put("click", e); }
  void onPointerEnter(const PointerEventData& e) override { put("enter", e); }
  void onPointerExit(const PointerEventData& e) override { put("exit", e); }
  void onBeginDrag(const PointerEventData& e) override { put("beginDrag", e); }
  void onDrag(const PointerEventData& e) override { put("drag", e); }
  void onEndDrag(const PointerEventData& e) override { put("endDrag", e); }
  void onDrop(const PointerEventData& e) override { put("drop", e); }
  bool usesDragThreshold() const override { return threshold; }
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() : drv(h), canvas(h.world().createObject("Canvas")) {
    canvas.addComponent<Canvas>();
    h.frame();
  }

  // A rect centred on (x, y) in reference pixels from the canvas's bottom-left corner.
  SceneObject& rect(const std::string& name, float x, float y, float w, float hgt, SceneObject* parent = nullptr) {
    SceneObject& o = h.world().createObject(name, parent ? parent : &canvas);
    Transform& t = o.transform();
    t.isRect = true;
    t.anchorMin = t.anchorMax = {0, 0};
    t.sizeDelta = {w, hgt};
    // Measured from the parent's bottom-left corner.
    t.anchoredPosition = {x, y};
    return o;
  }
  // The same with an image that pointers hit.
  SceneObject& image(const std::string& name, float x, float y, float w, float hgt, SceneObject* parent = nullptr) {
    SceneObject& o = rect(name, x, y, w, hgt, parent);
    o.addComponent<Image>();
    return o;
  }
  Recorder& record(SceneObject& o) {
    Recorder& r = o.addComponent<Recorder>();
    r.log = &events;
    return r;
  }
  SceneObject* hitAt(Vec2 p) {
    drv.ui().invalidate();  // built objects since the last frame
    return drv.ui().raycast(p).object;
  }
  size_t indexOf(const std::string& e) const {
    for (size_t i = 0; i < events.size(); ++i)
      if (events[i] == e) return i;
    return events.size();
  }
  size_t count(const std::string& e) const {
    size_t n = 0;
    for (auto& x : events) n += x == e;
    return n;
  }

  engine::testing::Harness h;
  engine::testing::UiDriver drv;
  SceneObject& canvas;
  std::vector<std::string> events;
};

}  // namespace uitest
