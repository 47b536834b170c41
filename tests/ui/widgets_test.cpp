// Sliders and scroll views driven by the pointer and by code.
#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace uitest {
namespace {

class SliderTest : public UiTest {
 protected:
  // A slider 400 wide centred on (640, 200): slide area, fill and a 20-wide handle.
  SliderTest()
      : obj(rect("Slider", 640, 200, 400, 40)),
        area(rect("Area", 0, 0, 0, 0, &obj)),
        fill(image("Fill", 0, 0, 0, 0, &area)),
        handle(image("Handle", 0, 0, 20, 40, &area)),
        slider(obj.addComponent<Slider>()) {
    area.transform().anchorMax = {1, 1};
    area.transform().anchoredPosition = {};
    area.transform().sizeDelta = {};
    obj.addComponent<Image>();
    for (SceneObject* o : {&fill, &handle}) {
      o->transform().anchorMin.y = 0;
      o->transform().anchorMax.y = 1;
      o->transform().anchoredPosition = {};
      o->transform().sizeDelta.y = 0;
    }
    fill.transform().sizeDelta.x = 0;
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.onValueChanged.addListener([this](float v) { changes.push_back(v); });
    h.frame();
  }
  float handleX() { return ui::screenRect(handle).center().x; }

  SceneObject& obj;
  SceneObject& area;
  SceneObject& fill;
  SceneObject& handle;
  Slider& slider;
  std::vector<float> changes;
};

TEST_F(SliderTest, DraggingTheHandleRaisesValueChangedOnEveryChange) {
  EXPECT_NEAR(handleX(), 440, 0.01f);
  float v = drv.slide("Canvas/Slider", 0.75f);
  EXPECT_NEAR(v, 0.75f, 1e-4f);
  ASSERT_GE(changes.size(), 4u);
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_GT(changes[i], changes[i - 1]);
  EXPECT_NEAR(changes.back(), 0.75f, 1e-4f);
  h.frame();
  EXPECT_NEAR(handleX(), 740, 0.01f);
  EXPECT_NEAR(ui::screenRect(fill).w, 300, 0.01f);

  // Taking the handle off-centre does not make the value jump.
  changes.clear();
  drv.press(Vec2{745, 200});
  EXPECT_TRUE(changes.empty());
  drv.moveTo({705, 200});
  drv.release();
  EXPECT_NEAR(slider.value(), 0.65f, 1e-4f);
  // A press on the track jumps there.
  drv.tap(Vec2{540, 200});
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
}

TEST_F(SliderTest, WithoutJumpToPressOnlyTheHandleOrItsReachTakesItAndAJumpNearAnEndGoesThere) {
  slider.jumpToPress = false;
  slider.handleReach = 30;
  drv.tap(Vec2{640, 200});
  EXPECT_EQ(slider.value(), 0);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(slider.missedPresses(), 1u);
  // Beside the 20-wide handle but within its reach: taken where the finger is, no jump.
  drv.press(Vec2{465, 200});
  EXPECT_TRUE(slider.dragging());
  EXPECT_EQ(slider.value(), 0);
  drv.moveTo({565, 200});
  drv.release();
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  EXPECT_FALSE(slider.dragging());
  // A press the game leaves out takes nothing, even on the handle.
  slider.acceptsPress = [](const Slider&, const PointerEventData&) { return false; };
  drv.press(Vec2{540, 200});
  EXPECT_FALSE(slider.dragging());
  drv.moveTo({700, 200});
  drv.release();
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  EXPECT_EQ(slider.missedPresses(), 1u) << "left out is not missed";
  // Jumping again, a tap near the end goes to the end.
  slider.acceptsPress = nullptr;
  slider.jumpToPress = true;
  slider.endSnap = 20;
  drv.tap(Vec2{825, 200});
  EXPECT_EQ(slider.value(), 1);
}

TEST_F(SliderTest, ValuesSetByCodeRaiseTheEventOncePerChange) {
  struct Sink : Component {
    float got = -1;
    void Take(float v) { got = v; }
  };
  registerUiTypes();
  registerComponent<Sink>("UiTestSink", [](auto& b) { b.method("Take", &Sink::Take); });
  auto& sink = obj.addComponent<Sink>();
  slider.onValueChanged.addCall(&obj, "UiTestSink", "Take");

  slider.setValue(0.2f);
  slider.setValue(0.2f);
  slider.setValueWithoutNotify(0.9f);
  slider.setValue(5);  // clamped to the maximum
  EXPECT_EQ(changes, (std::vector<float>{0.2f, 1.0f}));
  EXPECT_FLOAT_EQ(sink.got, 1.0f);

  slider.wholeNumbers = true;
  slider.maxValue = 10;
  slider.setValue(2.7f);
  EXPECT_FLOAT_EQ(slider.value(), 3);
  EXPECT_FLOAT_EQ(drv.slide("Canvas/Slider", 8.2f), 8);

  // Not interactable: the pointer does nothing, code still sets it.
  slider.setInteractable(false);
  changes.clear();
  drv.slide("Canvas/Slider", 1);
  EXPECT_TRUE(changes.empty());
  slider.setValue(4);
  EXPECT_EQ(changes, (std::vector<float>{4}));
}

TEST_F(SliderTest, MinimumAboveMaximumRunsTheRangeBackwardsAndBadValuesStayInRange) {
  slider.minValue = 10;
  slider.maxValue = 0;
  slider.setValue(20);
  EXPECT_FLOAT_EQ(slider.value(), 10);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
  EXPECT_NEAR(drv.slide("Canvas/Slider", 2.5f), 2.5f, 1e-3f);
  h.frame();
  EXPECT_NEAR(handleX(), 440 + 0.75f * 400, 0.01f);
  slider.setValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(slider.value(), 0);
  slider.setNormalizedValue(std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(slider.value(), 0);
  slider.minValue = slider.maxValue = 3;  // an empty range
  EXPECT_FLOAT_EQ(slider.value(), 3);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0);
  drv.slide("Canvas/Slider", 3);
  // The slider destroyed mid-drag: later moves find nothing to call.
  drv.press(Vec2{640, 200});
  h.world().destroy(&obj);
  h.frame();
  changes.clear();
  drv.moveTo({800, 200});
  drv.release();
  EXPECT_TRUE(changes.empty());
}

TEST_F(UiTest, ScrollViewKeepsItsContentInsideAndReportsTheVerticalPosition) {
  SceneObject& viewObj = rect("Scroll", 640, 360, 300, 200);
  viewObj.addComponent<Image>();
  SceneObject& content = rect("Content", 0, 0, 300, 600, &viewObj);
  content.transform().anchorMin = content.transform().anchorMax = {0.5f, 1};
  content.transform().pivot = {0.5f, 1};
  content.transform().anchoredPosition = {};
  auto& scroll = viewObj.addComponent<ScrollRect>();
  scroll.content = &content;
  h.frame();
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5f);  // the top shows
  scroll.setVerticalNormalizedPosition(0);
  EXPECT_NEAR(ui::screenRect(content).y, ui::screenRect(viewObj).y, 1e-3f);
  scroll.setVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content.transform().anchoredPosition.y, 200, 1e-3f);
  drv.drag({{640, 450}, {640, 150}});                          // pull the content down: back to the top
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-5f);  // not past it
  drv.drag({{640, 300}, {640, 400}});
  EXPECT_NEAR(content.transform().anchoredPosition.y, 100, 1.0f);
}

}  // namespace
}  // namespace uitest
