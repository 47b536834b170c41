// Canvas scaling, camera canvases, conversions and the draw list.
#include <cmath>
#include <functional>
#include <memory>

#include "UiFixture.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Line.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

// Makes a rect child whose anchors and pivot are one point, so at anchored position zero that
// point of the child lies on the same point of its parent. With anchor {1, 0.5} and size {150,
// 600} the child's right edge touches the parent's right edge, centred in height.
SceneObject& anchored(UiTest& t, World& w, SceneObject& parent, const char* name, Vec2 anchor, Vec2 size) {
  (void)t;
  SceneObject& o = w.createObject(name, &parent);
  Transform& tr = o.transform();
  tr.isRect = true;
  tr.anchorMin = tr.anchorMax = tr.pivot = anchor;
  tr.sizeDelta = size;
  return o;
}

using LayoutTest = UiTest;

// A mirrored placement: a panel anchored to the right edge sits on the left one, an anchored-x
// move runs the other way, and its children keep their places inside it.
TEST_F(LayoutTest, AMirroredPlacementSitsOnTheOtherEdgeAndMovesTheOtherWay) {
  World& w = h.world();
  SceneObject& tray = anchored(*this, w, canvas, "Tray", {1, 0.5f}, {150, 600});
  SceneObject& slot = anchored(*this, w, tray, "Slot", {0.5f, 1}, {100, 100});
  // Off centre on purpose: the slot's left edge is 75 + 10 - 50 = 35 from the tray's left. Were
  // the mirroring passed on to children it would be 15, and the comparison below would fail.
  slot.transform().anchoredPosition = {10, -20};
  // The reference size gives scale 1, so anchored numbers and screen pixels are the same in this
  // test.
  drv.setScreenSize({1280, 720});
  h.frame();
  const Rect right = ui::screenRect(tray), slotRight = ui::screenRect(slot);
  EXPECT_NEAR(right.xMax(), 1280, 0.01f);

  // Only the tray carries the flag; the slot's own transform is left as it was.
  tray.transform().mirrorX = true;
  h.frame();
  const Rect left = ui::screenRect(tray), slotLeft = ui::screenRect(slot);
  EXPECT_NEAR(left.x, 0, 0.01f);
  EXPECT_NEAR(left.w, right.w, 0.01f);
  EXPECT_NEAR(left.y, right.y, 0.01f);
  EXPECT_NEAR(slotLeft.x - left.x, slotRight.x - right.x, 0.01f) << "the slot keeps its place in the tray";
  EXPECT_NEAR(slotLeft.y, slotRight.y, 0.01f);

  // The code that slides the tray out of the way keeps its numbers: mirrored, it slides left.
  tray.transform().anchoredPosition.x = 400;
  h.frame();
  // Unmirrored, the left edge would be at 1280 - 150 + 400 = 1530. Reflected across the screen it
  // is 1280 - 1530 - 150 = -400, which is wholly off the left side.
  EXPECT_NEAR(ui::screenRect(tray).x, -400, 0.01f);
  tray.transform().mirrorX = false;
  h.frame();
  EXPECT_NEAR(ui::screenRect(tray).x, 1280 - 150 + 400, 0.01f);

  // Placing a mirrored object by position writes the anchored x it reads back.
  tray.transform().mirrorX = true;
  tray.transform().anchoredPosition = {0, 0};
  // The position is in unmirrored space, so 30 to the right has to be stored as an anchored x of
  // -30. No frame runs before the check: the setter itself must write the value back.
  tray.setLocalPosition(tray.localPosition() + Vec3{30, 0, 0});
  EXPECT_NEAR(tray.transform().anchoredPosition.x, -30, 0.01f);
}

TEST_F(LayoutTest, AnchoredElementsStayOnTheirEdgesAndTheReferenceLayoutIsNeverCutOff) {
  struct Case {
    const char* what;
    Vec2 screen;
    float scale;
  };
  // The expected scale is the smaller of width / 1280 and height / 720. For 2400×1080 that is
  // min(1.875, 1.5) = 1.5, and for 1024×768 it is min(0.8, 1.07) = 0.8. Taking the larger would
  // push part of the reference layout off the screen.
  const Case cases[] = {{"16:9", {1920, 1080}, 1.5f},
                        {"20:9", {2400, 1080}, 1.5f},
                        {"4:3", {1024, 768}, 0.8f},
                        {"reference", {1280, 720}, 1.0f}};
  World& w = h.world();
  SceneObject& topRight = anchored(*this, w, canvas, "TopRight", {1, 1}, {100, 50});
  SceneObject& bottomLeft = anchored(*this, w, canvas, "BottomLeft", {0, 0}, {100, 50});
  SceneObject& rightMiddle = anchored(*this, w, canvas, "RightMiddle", {1, 0.5f}, {80, 80});
  // As large as the whole reference layout, so its screen rect shows whether anything placed
  // inside 1280×720 could be cut off.
  SceneObject& frame = anchored(*this, w, canvas, "Frame", {0.5f, 0.5f}, {1280, 720});
  SceneObject& stretch = w.createObject("Stretch", &canvas);
  stretch.transform().isRect = true;
  stretch.transform().anchorMin = {0, 0};
  stretch.transform().anchorMax = {1, 1};
  // With the anchors on opposite corners, sizeDelta is added to the parent's size, so zero means
  // exactly as large as the canvas.
  stretch.transform().sizeDelta = {0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    drv.setScreenSize(c.screen);
    // The new screen size reaches the canvas scale and the rects through a frame's layout, so it
    // has to run before anything is measured.
    h.frame();
    EXPECT_FLOAT_EQ(canvas.getComponent<Canvas>()->scaleFactor(), c.scale);
    Rect tr = ui::screenRect(topRight), bl = ui::screenRect(bottomLeft), rm = ui::screenRect(rightMiddle);
    EXPECT_NEAR(tr.xMax(), c.screen.x, 0.01f);
    EXPECT_NEAR(tr.yMax(), c.screen.y, 0.01f);
    EXPECT_NEAR(tr.w, 100 * c.scale, 0.01f);
    EXPECT_NEAR(bl.x, 0, 0.01f);
    EXPECT_NEAR(bl.y, 0, 0.01f);
    EXPECT_NEAR(rm.xMax(), c.screen.x, 0.01f);
    EXPECT_NEAR(rm.center().y, c.screen.y / 2, 0.01f);
    Rect f = ui::screenRect(frame);
    EXPECT_GE(f.x, -0.01f);
    EXPECT_GE(f.y, -0.01f);
    EXPECT_LE(f.xMax(), c.screen.x + 0.01f);
    EXPECT_LE(f.yMax(), c.screen.y + 0.01f);
    // At 20:9 the frame is 1920×1080 and fills the height; at 4:3 it is 1024×576 and fills the
    // width. A scale that was too small would keep it inside the screen but fail here.
    EXPECT_TRUE(std::abs(f.w - c.screen.x) < 0.01f || std::abs(f.h - c.screen.y) < 0.01f);  // fills one way
    Rect s = ui::screenRect(stretch);
    EXPECT_NEAR(s.w, c.screen.x, 0.01f);
    EXPECT_NEAR(s.h, c.screen.y, 0.01f);
  }
}

// The world position of an element must not depend on the window, so the same numbers are expected
// for three screen shapes.
TEST_F(LayoutTest, CameraCanvasMapsOneHundredReferencePixelsToOneWorldUnitAtAnyScreen) {
  World& w = h.world();
  SceneObject& camObj = w.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.transform().position = {2, 1, -10};
  camObj.addComponent<Camera>();
  SceneObject& root = w.createObject("WorldUi");
  root.addComponent<Canvas>().renderMode = CanvasMode::Camera;
  SceneObject& a = w.createObject("A", &root);
  a.transform().isRect = true;
  a.transform().anchoredPosition = {80, 0};  // 0.8 world units right of the centre
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{1024, 768}}) {
    drv.setScreenSize(screen);
    h.frame();
    Vec3 p = a.worldPosition();
    // The canvas is centred on the camera at x = 2, and 80 reference pixels are 0.8 units, giving
    // 2.8.
    EXPECT_NEAR(p.x, 2.8f, 1e-4f);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    // The drag step's conversion: the screen point of A lands back on A in the canvas plane.
    auto back = ui::screenToCanvasWorld(a, drv.screenPoint(a));
    // The conversion returns an optional, so the test has to stop here before the value is read.
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->x, p.x, 1e-3f);
    EXPECT_NEAR(back->y, p.y, 1e-3f);
    EXPECT_NEAR(back->z, p.z, 1e-4f);
  }
  // A world canvas behind the camera cannot be reached.
  SceneObject& behind = w.createObject("Behind");
  behind.addComponent<Canvas>().renderMode = CanvasMode::World;
  // The camera is at z = -10 and looks towards larger z, so a plane at z = -20 is never met and
  // the result is empty.
  behind.transform().position = {0, 0, -20};
  EXPECT_FALSE(ui::screenToCanvasWorld(behind, {10, 10}));
}

// The drag conversions find the main camera through the UI's kept answer; that answer follows a
// camera made and tagged within the frame, and one destroyed, the moment the world changes.
TEST_F(LayoutTest, ConversionsFollowTheMainCameraTheMomentItChanges) {
  World& w = h.world();
  SceneObject& first = w.createObject("First Camera");
  first.setTag("MainCamera");
  first.transform().position = {0, 0, -10};
  Camera& firstCam = first.addComponent<Camera>();
  SceneObject& root = w.createObject("WorldUi");
  root.addComponent<Canvas>().renderMode = CanvasMode::Camera;
  SceneObject& a = w.createObject("A", &root);
  a.transform().isRect = true;
  drv.setScreenSize({1280, 720});
  h.frame();
  // The fallback of -99 turns a failed conversion into a failed comparison instead of a read of an
  // empty optional. The point is the middle of the 1280×720 screen, which should map to the x and
  // y of whichever camera is in use.
  auto centre = [&] { return ui::screenToCanvasWorld(a, {640, 360}).value_or(Vec3{-99, -99, -99}).xy(); };
  EXPECT_NEAR(centre().x, 0, 1e-4f);

  SceneObject& second = w.createObject("Second Camera");
  second.transform().position = {5, 2, -10};
  Camera& secondCam = second.addComponent<Camera>();
  // The first camera gives up the tag before the second takes it, so just one object holds it when
  // the lookup is made.
  first.setTag("Untagged");
  second.setTag("MainCamera");
  EXPECT_EQ(ui::mainCamera(w), &secondCam) << "within the frame";
  // No frame has run since the switch, so a camera remembered from the last frame would still
  // answer 0 here.
  EXPECT_NEAR(centre().x, 5, 1e-4f);
  EXPECT_NEAR(centre().y, 2, 1e-4f);

  w.destroy(&second);
  h.frame();
  // The first camera is still tagged Untagged. It is found because the lookup falls back to a
  // remaining camera when none has the tag.
  EXPECT_EQ(ui::mainCamera(w), &firstCam) << "the one camera left";
  EXPECT_NEAR(centre().x, 0, 1e-4f);
  EXPECT_NEAR(centre().y, 0, 1e-4f);
}

TEST_F(LayoutTest, DrawListFollowsSortOrderHierarchyAndVisibility) {
  World& w = h.world();
  SceneObject& top = w.createObject("TopCanvas");
  // This canvas and its images are made before A and A2, so they come last in the list only
  // because of the sort order.
  top.addComponent<Canvas>().sortOrder = 5;
  SceneObject& b = image("B", 100, 100, 10, 10, &top);
  image("B1", 100, 100, 10, 10, &b);
  image("A", 100, 100, 10, 10);
  image("A2", 300, 100, 10, 10);
  // Hidden is left out for being inactive and Faded for having a group alpha of 0; neither name
  // may appear in the list.
  image("Hidden", 0, 0, 10, 10).setActive(false);
  image("Faded", 0, 0, 10, 10).addComponent<CanvasGroup>().alpha = 0;
  image("Half", 0, 0, 10, 10).getComponent<Image>()->color = {1, 0, 0, 0.5f};
  // The image's own alpha and the group's are multiplied: 0.5 * 0.5 = 0.25 in the draw item.
  canvas.findChild("Half")->addComponent<CanvasGroup>().alpha = 0.5f;
  DrawList list = ui::buildDrawList(w);
  std::vector<std::string> names;
  for (auto& it : list.items) names.push_back(it.source->name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "A2", "Half", "B", "B1"}));
  EXPECT_FLOAT_EQ(list.items[2].color.a, 0.25f);
  // Corner 0 is the bottom left: a 10 wide image centred on 100 starts at 95.
  EXPECT_EQ(list.items[0].corners[0], (Vec2{95, 95}));
  // Only the canvas component is switched off, not its object, yet B and B1 both drop out: 5 - 2 =
  // 3.
  top.getComponent<Canvas>()->setEnabled(false);
  EXPECT_EQ(ui::buildDrawList(w).items.size(), 3u);
}

TEST_F(LayoutTest, TextAndLineItemsAreInScreenPixels) {
  // Scale 1.5, so a size that was left in reference pixels shows up in the checks: 24 becomes 36
  // and 400 becomes 600.
  drv.setScreenSize({1920, 1080});
  SceneObject& label = rect("Label", 640, 360, 400, 100);
  Text& t = label.addComponent<Text>();
  t.text = "two\nlines";
  t.fontSize = 24;
  SceneObject& l = rect("Line", 0, 0, 0, 0);
  Line& line = l.addComponent<Line>();
  // Line points are given in world space, so the canvas scale does not touch them.
  line.setPoints({10, 20, 0}, {110, 20, 0});
  line.width = 2;
  h.frame();
  DrawList list = ui::buildDrawList(h.world());
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].kind, DrawKind::Text);
  EXPECT_EQ(list.items[0].text, "two\nlines");
  EXPECT_FLOAT_EQ(list.items[0].fontSizePx, 36);
  EXPECT_NEAR(list.items[0].width(), 600, 0.01f);
  EXPECT_EQ(list.items[1].kind, DrawKind::Line);
  EXPECT_EQ(list.items[1].from, (Vec2{10, 20}));  // world space of an overlay canvas is the screen
  // The width is in reference units, unlike the end points, and does scale: 2 * 1.5 = 3.
  EXPECT_FLOAT_EQ(list.items[1].widthPx, 3);
}

// Sums the triangles' areas in uv space, where the whole image has area 1, so the result compares
// directly with a fill amount. The uv triangle (0,0), (1,0), (1,1) gives 0.5. Winding does not
// matter because of the abs, but overlapping triangles count twice, which lets the tests notice
// them.
float area(const std::vector<FillVertex>& v) {
  float a = 0;
  // Written as i + 2 < size so that an empty list, or an incomplete last triangle, is not read
  // past its end.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    Vec2 p = v[i].uv, q = v[i + 1].uv, r = v[i + 2].uv;
    a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
  }
  return a;
}

// --- canvases laid out the moment they appear ---

// Reads its object's layout in awake and in start, before the next frame's layout pass.
struct RectProbe : Component {
  // Stored when the callbacks run and compared later; reading the rect in the test body would only
  // show the layout after the frame had put it right.
  Rect awakeRect, startRect;
  void awake() override { awakeRect = object().worldRect(); }
  void start() override { startRect = object().worldRect(); }
};

// Runs an action when started or tapped: where popups and operation templates are made.
struct Trigger : Component, PointerClickHandler {
  // Either may stay unset. Calling an empty std::function throws, hence the check before each
  // call.
  std::function<void()> onStart, onClick;
  void start() override {
    if (onStart) onStart();
  }
  void onPointerClick(const PointerEventData&) override {
    if (onClick) onClick();
  }
};

// Adopts a freshly made object instead of asking a world for one, so it also works on a tree that
// has not entered a world yet. Each child gets a probe, which the tests later look up by type.
SceneObject& rectChild(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
  SceneObject& o = parent.adoptChild(std::make_unique<SceneObject>(name));
  Transform& t = o.transform();
  t.isRect = true;
  t.anchorMin = anchorMin;
  t.anchorMax = anchorMax;
  t.pivot = pivot;
  t.sizeDelta = size;
  o.addComponent<RectProbe>();
  return o;
}

// A popup as the loader builds it, detached: a root canvas whose own probe comes before the
// canvas, a stretched shade and a 100×50 badge in the top-right corner.
std::unique_ptr<SceneObject> popupTree(const char* name, CanvasMode mode) {
  auto root = std::make_unique<SceneObject>(name);
  // The order matters: if layout waited for the canvas component's own turn, this earlier probe
  // would read a rect that was not laid out.
  root->addComponent<RectProbe>();
  root->addComponent<Canvas>().renderMode = mode;
  rectChild(*root, "Shade", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  rectChild(*root, "Badge", {1, 1}, {1, 1}, {1, 1}, {100, 50});
  return root;
}

void expectRect(const Rect& got, const Rect& want, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.w, want.w, 1e-3f);
  EXPECT_NEAR(got.h, want.h, 1e-3f);
}

// Each case brings the same popup into the world by another route, then compares what its probes
// saw in awake and in start. The later layout pass cannot hide a mistake, since the probes keep
// the values from those moments.
TEST_F(LayoutTest, ACanvasIsLaidOutBeforeTheAwakeAndStartOfItsObjectsHoweverItAppears) {
  World& w = h.world();
  SceneObject& camObj = w.createObject("Main Camera");
  camObj.setTag("MainCamera");
  camObj.transform().position = {2, 1, -10};
  camObj.addComponent<Camera>();
  drv.setScreenSize({1920, 1080});  // scale 1.5: an unlaid canvas is far off in size and place
  h.frame();

  // Where the popup's root, shade and badge must be in world units (overlay: screen pixels).
  struct Expected {
    Rect root, badge;
  };
  // The badge is 100×50 at scale 1.5, so 150×75, and its corner lies at 1920 - 150 = 1770 and 1080
  // - 75 = 1005.
  const Expected overlay{{0, 0, 1920, 1080}, {1770, 1005, 150, 75}};
  // 1280×720 reference pixels are 12.8×7.2 units around the camera at (2, 1). The badge is 1×0.5
  // and ends at the top-right corner.
  const Expected camera{{2 - 6.4f, 1 - 3.6f, 12.8f, 7.2f}, {2 + 6.4f - 1, 1 + 3.6f - 0.5f, 1, 0.5f}};

  SceneObject& button = image("Button", 640, 360, 200, 100);
  Trigger& onButton = button.addComponent<Trigger>();
  struct Case {
    const char* what;
    const char* name;
    // Refers to one of the two locals above, which therefore have to outlive the table.
    const Expected& want;
    std::function<void(const char* name)> appear;  // makes the popup "name" appear
  };
  const Case cases[] = {
      {"made by a tap", "Tapped", overlay,
       [&](const char* name) {
         // The name is captured by value because the trigger keeps this function after appear, and
         // with it the parameter, is gone.
         onButton.onClick = [&w, name] { w.adopt(popupTree(name, CanvasMode::Overlay)); };
         drv.tap("Canvas/Button");
       }},
      {"made in another component's start", "Spawned", overlay,
       [&](const char* name) {
         w.createObject("Spawner").addComponent<Trigger>().onStart = [&w, name] {
           w.adopt(popupTree(name, CanvasMode::Overlay));
         };
         // This one frame has to start the spawner and also the popup it makes, since the probes
         // are read straight afterwards.
         h.frame();
       }},
      {"a camera canvas made in start", "Table", camera,
       [&](const char* name) {
         w.createObject("Spawner").addComponent<Trigger>().onStart = [&w, name] {
           w.adopt(popupTree(name, CanvasMode::Camera));
         };
         h.frame();
       }},
      {"hidden since it was made, then shown", "Shown", overlay,
       [&](const char* name) {
         auto tree = popupTree(name, CanvasMode::Overlay);
         // Made inactive before it is adopted, so it enters the world hidden and passes a whole
         // frame that way before the tap shows it.
         tree->setActive(false);
         SceneObject& popup = w.adopt(std::move(tree));
         h.frame();
         // The function holds a reference to a popup that is destroyed at the end of this case. A
         // case added later that taps the button must set onClick anew first.
         onButton.onClick = [&popup] { popup.setActive(true); };
         drv.tap("Canvas/Button");
       }},
      {"loaded with a scene", "Loaded", overlay,
       [&](const char* name) {
         std::vector<std::unique_ptr<SceneObject>> roots;
         roots.push_back(popupTree(name, CanvasMode::Overlay));
         // Takes the route of a scene load, where whole root objects are handed over together with
         // the scene they belong to.
         w.adoptRoots(std::move(roots), w.createScene(name));
         h.frame();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.appear(c.name);
    SceneObject& popup = h.require(c.name);
    const SceneObject* shade = popup.findChild("Shade");
    const SceneObject* badge = popup.findChild("Badge");
    ASSERT_TRUE(shade && badge);
    // The root and the stretched shade must have the same rect. The cast gives both list entries
    // one pointer type, which the braced list needs.
    for (const SceneObject* o : {static_cast<const SceneObject*>(&popup), shade}) {
      expectRect(o->getComponent<RectProbe>()->awakeRect, c.want.root, "stretched, in awake");
      expectRect(o->getComponent<RectProbe>()->startRect, c.want.root, "stretched, in start");
    }
    expectRect(badge->getComponent<RectProbe>()->awakeRect, c.want.badge, "corner, in awake");
    expectRect(badge->getComponent<RectProbe>()->startRect, c.want.badge, "corner, in start");
    w.destroy(&popup);
    // The frame completes the destroy, so the next case starts without this popup.
    h.frame();
  }
}

TEST_F(LayoutTest, ACanvasAddedInCodeIsLaidOutForWhatIsBuiltUnderItAfterwards) {
  World& w = h.world();
  drv.setScreenSize({1920, 1080});
  h.frame();
  SceneObject* panel = nullptr;
  // The canvas is added to an object that is already in the world, and its child is made after it
  // within the same start call. The captures by reference hold because the frame below runs the
  // function while the test's locals still exist.
  w.createObject("Builder").addComponent<Trigger>().onStart = [&] {
    SceneObject& root = w.createObject("Built");
    root.addComponent<Canvas>();
    panel = &w.createObject("Panel", &root);
    panel->transform().isRect = true;
    panel->transform().anchorMin = {0, 0};
    panel->transform().anchorMax = {1, 1};
    panel->transform().sizeDelta = {0, 0};
    panel->addComponent<RectProbe>();
  };
  h.frame();
  // Shows that the start callback really ran before its result is read.
  ASSERT_TRUE(panel);
  expectRect(panel->getComponent<RectProbe>()->startRect, {0, 0, 1920, 1080}, "in start");
}

TEST_F(LayoutTest, MovingBetweenCanvasesOfDifferentRenderModesIsWarnedAbout) {
  World& w = h.world();
  SceneObject& table = w.createObject("Table");
  table.addComponent<Canvas>().renderMode = CanvasMode::Camera;
  SceneObject& tray = rect("Tray", 100, 100, 200, 200);
  SceneObject& scalpel = rect("Scalpel", 50, 50, 40, 40, &tray);
  SceneObject& loose = w.createObject("Loose");
  struct Case {
    const char* what;
    SceneObject& obj;
    SceneObject* to;
    bool warned;
  };
  // The order matters, as each case starts where the one before left the objects: the scalpel goes
  // from the tray to the canvas, to the table and back to the tray. A warning is due only when
  // both ends lie in canvases and their modes differ.
  const Case cases[] = {
      {"within one canvas", scalpel, &canvas, false},       {"overlay to camera", scalpel, &table, true},
      {"camera back to overlay", scalpel, &tray, true},     {"out of every canvas", tray, nullptr, false},
      {"into a canvas from outside", loose, &table, false},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that an earlier warning cannot count for a later one.
    h.clearLog();
    c.obj.setParent(c.to, true);
    EXPECT_EQ(h.logged("moved between"), c.warned) << c.what;
  }
  // The tray was left outside every canvas by the table's cases and took the scalpel with it. Both
  // return to the overlay canvas first, so the next move crosses modes.
  tray.setParent(&canvas);
  h.clearLog();
  scalpel.setParent(&table);
  // The object is named by its path after the move, and the canvases in the order from, to.
  EXPECT_TRUE(h.logged("'Table/Scalpel' moved between overlay canvas 'Canvas' and camera canvas 'Table'"));
}

TEST(FillTest, EveryFillMethodAndOriginCoversTheFillAmountOfTheImage) {
  DrawItem item;
  // The corners run from bottom left through bottom right and top right to top left. The sides
  // differ in length, so a mix-up of x and y would show in the positions.
  item.corners[0] = {0, 0};
  item.corners[1] = {200, 0};
  item.corners[2] = {200, 100};
  item.corners[3] = {0, 100};
  for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180,
                       FillMethod::Radial360})
    for (int origin = 0; origin < 4; ++origin)
      for (bool cw : {true, false})
        for (float f : {0.0f, 0.125f, 0.3f, 0.5f, 0.8f, 1.0f}) {
          SCOPED_TRACE(::testing::Message()
                       << "method " << int(m) << " origin " << origin << " cw " << cw << " fill " << f);
          item.fillMethod = m;
          item.fillOrigin = origin;
          item.fillClockwise = cw;
          item.fillAmount = f;
          auto tris = ui::fillTriangles(item, item.corners);
          // Also holds for a fill of 0, where the list may be empty.
          EXPECT_EQ(tris.size() % 3, 0u);
          // Radial fills grow with the angle, not the area; they cover all at 1 and nothing at 0.
          bool linear = m == FillMethod::Horizontal || m == FillMethod::Vertical || f == 0 || f == 1 ||
                        (m == FillMethod::Radial360 && f == 0.5f) || (m == FillMethod::Radial180 && f == 0.5f);
          // The two radial halves qualify by geometry: a half turn about the centre, or a quarter
          // turn about the middle of an edge, splits the rectangle into equal parts.
          if (linear) {
            EXPECT_NEAR(area(tris), f, 1e-4f);
          }
          for (auto& v : tris) {
            EXPECT_GE(v.uv.x, -1e-5f);
            EXPECT_LE(v.uv.x, 1 + 1e-5f);
            // Position and uv must agree, so that filling cuts the image and does not squeeze it:
            // u = 0.25 belongs at x = 50.
            EXPECT_NEAR(v.position.x, v.uv.x * 200, 1e-3f);
            EXPECT_NEAR(v.position.y, v.uv.y * 100, 1e-3f);
          }
        }
  // From the right edge, a quarter fill is the right quarter; out-of-range origins are clamped.
  item.fillMethod = FillMethod::Horizontal;
  item.fillAmount = 0.25f;
  item.fillOrigin = 1;
  auto tris = ui::fillTriangles(item, item.corners);
  for (auto& v : tris) EXPECT_GE(v.uv.x, 0.75f - 1e-5f);
  item.fillOrigin = 99;
  // Only the area is compared, so this shows that a clamped origin still fills a quarter, not from
  // which side.
  EXPECT_NEAR(area(ui::fillTriangles(item, item.corners)), 0.25f, 1e-4f);
}

TEST(FillTest, PreserveAspectFitsTheSpriteCentred) {
  DrawItem item;
  item.corners[0] = {0, 0};
  item.corners[1] = {200, 0};
  item.corners[2] = {200, 100};
  item.corners[3] = {0, 100};
  Vec2 q[4];
  ui::fitToAspect(item, 64, 64, q);
  // A square sprite in 200×100 becomes 100×100, leaving (200 - 100) / 2 = 50 on each side.
  EXPECT_EQ(q[0], (Vec2{50, 0}));
  EXPECT_EQ(q[2], (Vec2{150, 100}));
  ui::fitToAspect(item, 0, 64, q);  // degenerate sprite: unchanged
  // The first call left this corner at x = 150, so 200 shows that the second call wrote the full
  // rectangle back.
  EXPECT_EQ(q[1], (Vec2{200, 0}));
}

}  // namespace
}  // namespace uitest
