// Pointer events: order, dragging, several pointers, and events for objects that went away.
#include <functional>
#include <limits>
#include <stdexcept>

#include "UiFixture.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"

namespace uitest {
namespace {

using EventTest = UiTest;

TEST_F(EventTest, TapAndDragDeliverTheirEventsInOrderWithDropBeforeEndDrag) {
  SceneObject& item = image("Item", 200, 200, 80, 80);
  SceneObject& target = image("Target", 600, 200, 120, 120);
  record(item);
  record(target);

  drv.tap("Canvas/Item");
  EXPECT_EQ(events,
            (std::vector<std::string>{"Item:enter#0", "Item:down#0", "Item:up#0", "Item:click#0", "Item:exit#0"}));

  events.clear();
  drv.drag("Canvas/Item", "Canvas/Target");
  EXPECT_EQ(events.front(), "Item:enter#0");
  EXPECT_LT(indexOf("Item:down#0"), indexOf("Item:beginDrag#0"));
  EXPECT_LT(indexOf("Item:beginDrag#0"), indexOf("Item:drag#0"));
  EXPECT_EQ(count("Item:beginDrag#0"), 1u);
  EXPECT_LT(indexOf("Target:enter#0"), indexOf("Item:up#0"));
  EXPECT_LT(indexOf("Item:up#0"), indexOf("Target:drop#0"));
  EXPECT_LT(indexOf("Target:drop#0"), indexOf("Item:endDrag#0"));  // the drop is handled first
  EXPECT_EQ(count("Item:click#0"), 0u);                            // released elsewhere
  EXPECT_EQ(events.back(), "Target:exit#0");
}

TEST_F(EventTest, DragBeginsPastTheThresholdAndAPressElsewhereLosesItsClick) {
  SceneObject& list = image("List", 640, 360, 400, 400);
  SceneObject& cell = image("Cell", 200, 200, 100, 100, &list);
  struct DragOnly : Component, BeginDragHandler, DragHandler, EndDragHandler {
    std::vector<std::string>* log;
    void onBeginDrag(const PointerEventData&) override { log->push_back("List:beginDrag#0"); }
    void onDrag(const PointerEventData&) override {}
    void onEndDrag(const PointerEventData&) override { log->push_back("List:endDrag#0"); }
  };
  list.addComponent<DragOnly>().log = &events;
  struct ClickOnly : Component, PointerClickHandler {
    int clicks = 0;
    void onPointerClick(const PointerEventData&) override { ++clicks; }
  };
  auto& clicks = cell.addComponent<ClickOnly>();

  drv.drag({{640, 360}, {645, 363}});  // under 10 reference pixels: a click, no drag
  EXPECT_EQ(count("List:beginDrag#0"), 0u);
  EXPECT_EQ(clicks.clicks, 1);

  events.clear();
  drv.drag({{640, 360}, {640, 460}});  // the cell took the press, the list the drag
  EXPECT_EQ(count("List:beginDrag#0"), 1u);
  EXPECT_EQ(clicks.clicks, 1);
  EXPECT_EQ(count("List:endDrag#0"), 1u);

  events.clear();
  drv.setScreenSize({2560, 1440});  // the threshold scales with the canvas
  h.frame();
  drv.drag({{1280, 720}, {1280, 735}});
  EXPECT_EQ(count("List:beginDrag#0"), 0u);
}

// A finger that crosses small targets faster than a frame still passes over each of them, in
// order; a pointer that is not held only hovers where it is.
TEST_F(EventTest, AHeldPointerMovingFarInOneFrameSweepsOverWhatLiesBetween) {
  struct Sweep : Component, PointerSweepHandler {
    std::vector<std::string>* log;
    void onPointerSweep(const PointerEventData&) override { log->push_back(object().name() + ":sweep"); }
  };
  for (const char* name : {"A", "B", "C", "D"}) {
    SceneObject& o = image(name, 300 + 40 * static_cast<float>(name[0] - 'A'), 200, 24, 24);
    o.addComponent<Sweep>().log = &events;
    if (name[0] != 'B') record(o);
  }
  h.frame();
  const Vec2 a = drv.screenPoint("Canvas/A"), d = drv.screenPoint("Canvas/D");
  const Vec2 before{a.x - 100, a.y}, after{d.x + 100, d.y};
  drv.moveTo(before);
  drv.moveTo(after);  // not held: nothing between
  EXPECT_TRUE(events.empty());
  drv.press(before);
  drv.moveTo(after);
  drv.moveTo(d);  // resting on D now: entered, not swept
  drv.release();
  EXPECT_EQ(events, (std::vector<std::string>{"A:sweep", "B:sweep", "C:sweep", "D:sweep", "D:enter#0", "D:exit#0"}))
      << "passed over in order, each once; enter and exit only where the finger was seen";
}

TEST_F(EventTest, ASecondPointerCannotTakeWhatTheFirstHolds) {
  SceneObject& item = image("Item", 300, 300, 100, 100);
  record(item);
  engine::testing::UiDriver second(h, 1);
  drv.press(Vec2{300, 300});
  drv.moveTo({330, 300});
  second.press(Vec2{310, 310});
  second.moveTo({500, 500});
  second.release();
  for (auto& e : events) EXPECT_EQ(e.find("down#1"), std::string::npos) << e;
  EXPECT_EQ(count("Item:beginDrag#1") + count("Item:drag#1") + count("Item:up#1"), 0u);
  drv.moveTo({360, 300});
  drv.release();
  EXPECT_EQ(count("Item:endDrag#0"), 1u);
  // Once let go, the other finger may take it.
  second.drag({{320, 300}, {420, 300}});
  EXPECT_EQ(count("Item:beginDrag#1"), 1u);
}

TEST_F(EventTest, ButtonsClickOnlyWhileInteractableThroughCodeAndDataBindings) {
  registerUiTypes();
  struct Counter : Component {
    int hits = 0;
    int last = 0;
    void Hit() { ++hits; }
    void Add(int n) { last = n; }
  };
  registerComponent<Counter>("UiTestCounter", [](auto& b) {
    b.method("Hit", &Counter::Hit);
    b.method("Add", &Counter::Add);
  });
  std::vector<std::string> errors;
  auto tree = TemplateLoader::loadTemplate(R"({"name": "Panel", "rect": {"sizeDelta": [1280, 720]},
      "components": [{"type": "UiTestCounter"}],
      "children": [{"name": "Ok", "rect": {"anchoredPosition": [0, 0], "sizeDelta": [200, 80]},
        "components": [{"type": "Image", "color": "#ff0000", "raycastTarget": true, "fillAmount": 2},
                       {"type": "Button", "onClick": [{"target": ".", "type": "UiTestCounter", "method": "Hit"},
                                                      {"target": ".", "type": "UiTestCounter", "method": "Add", "arg": 7}]}]}]})",
                                           {"fx/Panel.json"}, "Panel", errors);
  ASSERT_TRUE(tree) << (errors.empty() ? "" : errors[0]);
  SceneObject& panel = canvas.adoptChild(std::move(tree));
  auto* counter = panel.getComponent<Counter>();
  auto* button = panel.findChild("Ok")->getComponent<Button>();
  EXPECT_EQ(panel.findChild("Ok")->getComponent<Image>()->fillAmount, 1);  // kept within 0..1
  int codeClicks = 0;
  button->onClick.addListener([&] { ++codeClicks; });

  drv.press("Canvas/Panel/Ok");
  EXPECT_EQ(button->graphic()->tint(), button->pressedColor);
  drv.release();
  EXPECT_EQ(button->graphic()->tint(), button->normalColor);
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(counter->last, 7);
  EXPECT_EQ(codeClicks, 1);

  button->setInteractable(false);
  drv.tap("Canvas/Panel/Ok");
  panel.addComponent<CanvasGroup>().interactable = false;
  button->setInteractable(true);
  drv.tap("Canvas/Panel/Ok");
  EXPECT_EQ(counter->hits, 1);
  EXPECT_EQ(codeClicks, 1);
  // The tint shows the disabled state.
  h.frame();
  EXPECT_EQ(button->graphic()->tint(), button->disabledColor);
}

TEST_F(EventTest, EventsForDestroyedOrHiddenObjectsAreDropped) {
  SceneObject& item = image("Item", 300, 300, 100, 100);
  record(item);
  drv.press(Vec2{300, 300});
  drv.moveTo({350, 300});
  h.world().destroy(&item);
  h.frame();
  size_t before = events.size();
  drv.moveTo({400, 300});
  drv.release();
  EXPECT_EQ(events.size(), before);

  // A handler that hides its own object stops further delivery to it.
  struct HideOnDown : Component, PointerDownHandler, PointerUpHandler {
    int ups = 0;
    void onPointerDown(const PointerEventData&) override { object().setActive(false); }
    void onPointerUp(const PointerEventData&) override { ++ups; }
  };
  SceneObject& button = image("Hider", 600, 300, 100, 100);
  auto& hider = button.addComponent<HideOnDown>();
  drv.tap(Vec2{600, 300});
  EXPECT_EQ(hider.ups, 0);

  // A button destroyed between press and release does not click.
  SceneObject& doomed = image("Doomed", 900, 300, 100, 100);
  int clicks = 0;
  doomed.addComponent<Button>().onClick.addListener([&] { ++clicks; });
  drv.press(Vec2{900, 300});
  h.world().destroy(&doomed);
  h.frame();
  drv.release();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventTest, BadPositionsAndThrowingHandlersDoNotBreakTheGesture) {
  SceneObject& item = image("Item", 300, 300, 100, 100);
  record(item);
  struct Thrower : Component, PointerDownHandler {
    void onPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
  };
  item.addComponent<Thrower>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  drv.press(Vec2{300, 300});
  EXPECT_TRUE(h.logged("boom"));
  drv.moveTo({nan, 300});    // ignored
  drv.moveTo({-400, 3000});  // beyond the window: the drag goes on
  drv.release({nan, nan});   // released where it last was
  EXPECT_EQ(count("Item:beginDrag#0"), 1u);
  EXPECT_EQ(count("Item:endDrag#0"), 1u);
  EXPECT_EQ(count("Item:drop#0"), 0u);
  EXPECT_FALSE(drv.ui().events().isPointerDown(0));

  // A second press of a pointer that is still down cancels its first gesture (no click).
  events.clear();
  drv.press(Vec2{300, 300});
  drv.press(Vec2{300, 300});
  drv.release();
  EXPECT_EQ(count("Item:down#0"), 2u);
  EXPECT_EQ(count("Item:up#0"), 2u);
  EXPECT_EQ(count("Item:click#0"), 1u);

  // An up for a pointer never seen, a cancel mid-drag.
  events.clear();
  engine::testing::UiDriver stranger(h, 7);
  stranger.release({300, 300});
  EXPECT_TRUE(events.empty());
  drv.press(Vec2{300, 300});
  drv.moveTo({360, 300});
  drv.cancel();
  EXPECT_EQ(count("Item:endDrag#0"), 1u);
  EXPECT_EQ(count("Item:click#0") + count("Item:drop#0"), 0u);
}

// A carried piece that stops blocking hits once its drag begins lets the pieces beneath it hear
// the pointer in the same gesture, and the drop lands on them.
TEST_F(EventTest, AGroupThatStopsBlockingMidDragLetsWhatLiesBeneathReceiveTheGesture) {
  SceneObject& shard = image("Shard", 600, 300, 100, 100);
  record(shard);
  SceneObject& forceps = image("Forceps", 300, 300, 100, 100);
  record(forceps);
  struct LetThrough : Component, BeginDragHandler {
    void onBeginDrag(const PointerEventData&) override { object().getComponent<CanvasGroup>()->blocksRaycasts = false; }
  };
  forceps.addComponent<CanvasGroup>();
  forceps.addComponent<LetThrough>();
  struct Follow : Component, DragHandler {
    void onDrag(const PointerEventData& e) override {
      if (auto p = ui::screenToCanvasWorld(object(), e.position, e.pressCamera.get())) object().setWorldPosition(*p);
    }
  };
  forceps.addComponent<Follow>();
  drv.drag("Canvas/Forceps", "Canvas/Shard");
  EXPECT_EQ(count("Shard:enter#0"), 1u);
  EXPECT_EQ(count("Shard:drop#0"), 1u);
  EXPECT_EQ(count("Forceps:drop#0"), 0u);
  EXPECT_EQ(drv.screenPoint(forceps), (Vec2{600, 300}));
}

// The drag step of a camera canvas: the element stays under the finger at any screen shape.
TEST_F(EventTest, DraggingOnACameraCanvasKeepsTheElementUnderTheFinger) {
  World& w = h.world();
  SceneObject& cam = w.createObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().position = {1, -2, -10};
  cam.addComponent<Camera>();
  SceneObject& root = w.createObject("WorldUi");
  root.addComponent<Canvas>().renderMode = CanvasMode::Camera;
  SceneObject& piece = image("Piece", 640, 360, 100, 100, &root);
  struct Follow : Component, DragHandler {
    void onDrag(const PointerEventData& e) override {
      if (auto p = ui::screenToCanvasWorld(object(), e.position, e.pressCamera.get())) object().setWorldPosition(*p);
    }
  };
  piece.addComponent<Follow>();
  drv.setScreenSize({2400, 1080});
  h.frame();
  Vec2 start = drv.screenPoint(piece);
  EXPECT_NEAR(start.x, 960, 0.01f);  // 640 reference pixels from the left edge, at scale 1.5
  drv.drag({start, {300, 900}});
  Vec2 end = drv.screenPoint(piece);
  EXPECT_NEAR(end.x, 300, 0.01f);
  EXPECT_NEAR(end.y, 900, 0.01f);
}

// A double tap on a button that brings up a screen: the second tap does not click that screen's
// button beneath it, though the button hears the press; a tap once the screen is seen, a quick
// tap far from the first, and quick taps on one screen all click.
TEST_F(EventTest, TheSecondTapOfADoubleTapDoesNotClickTheScreenTheFirstBroughtUp) {
  struct Opener : Component, PointerClickHandler {
    std::function<void()> open;
    void onPointerClick(const PointerEventData&) override { open(); }
  };
  SceneObject& open = image("Open", 640, 370, 200, 80);
  open.addComponent<Opener>().open = [this] {
    SceneObject& popup = h.world().createObject("Popup");
    popup.addComponent<Canvas>().sortOrder = 1;
    record(image("Buy", 640, 360, 200, 80, &popup));
    record(image("Far", 640, 100, 200, 80, &popup));
  };
  record(image("Other", 900, 370, 100, 80));

  Vec2 at = drv.screenPoint("Canvas/Open");
  drv.tap(at);
  drv.tap(at);
  EXPECT_EQ(count("Buy:down#0"), 1u) << "the press is heard";
  EXPECT_EQ(count("Buy:click#0"), 0u);
  drv.tap(drv.screenPoint("Popup/Far"));
  EXPECT_EQ(count("Far:click#0"), 1u) << "far from the first tap";
  h.seconds(EventSystem::kDoubleTapSeconds);
  drv.tap(at);
  EXPECT_EQ(count("Buy:click#0"), 1u) << "once the screen is seen";

  h.world().destroy(h.find("Popup"));
  h.seconds(1);
  events.clear();
  drv.tap(drv.screenPoint("Canvas/Other"));
  drv.tap(drv.screenPoint("Canvas/Other"));
  EXPECT_EQ(count("Other:click#0"), 2u) << "two quick taps on a button that was there";
}

}  // namespace
}  // namespace uitest
