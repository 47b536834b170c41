// Rects turned about x or y: drawn squashed by the cosine, and hit exactly where they are drawn.
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using TiltTest = UiTest;

const DrawItem* drawnItemOf(const DrawList& list, const SceneObject& o) {
  for (const DrawItem& it : list.items)
    if (it.source == &o) return &it;
  return nullptr;
}

TEST_F(TiltTest, TurnsAboutXAndYSquashTheDrawnRectAndItsHits) {
  struct Case {
    const char* what;
    Vec3 euler;
    float width, height;  // drawn, in pixels (a 200×100 rect)
    bool mirrored;
    bool hitCentre, hitRight, hitTop;  // at (640, 360), 80 px right of it, 40 px above it
  };
  const Case cases[] = {
      {"flat", {0, 0, 0}, 200, 100, false, true, true, true},
      {"60 about y: half as wide", {0, 60, 0}, 100, 100, false, true, false, true},
      {"90 about y: edge-on", {0, 90, 0}, 0, 100, false, false, false, false},
      {"180 about y: mirrored", {0, 180, 0}, 200, 100, true, true, true, true},
      {"60 about x: half as tall", {60, 0, 0}, 200, 50, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& o = image("Tilted", 640, 360, 200, 100);
    o.transform().eulerAngles = c.euler;
    DrawList list = ui::buildDrawList(h.world());
    const DrawItem* item = drawnItemOf(list, o);
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->width(), c.width, 0.01f);
    EXPECT_NEAR(item->height(), c.height, 0.01f);
    EXPECT_NEAR(item->center().x, 640, 0.01f);
    EXPECT_EQ(item->corners[1].x < item->corners[0].x, c.mirrored);
    EXPECT_EQ(hitAt({640, 360}) == &o, c.hitCentre);
    EXPECT_EQ(hitAt({720, 360}) == &o, c.hitRight);
    EXPECT_EQ(hitAt({640, 400}) == &o, c.hitTop);
    h.world().destroy(&o);
    h.frame();
  }
}

TEST_F(TiltTest, TurnedTextKeepsItsFontSizeAndCarriesItsSquash) {
  SceneObject& stand = rect("Stand", 640, 360, 400, 200);
  stand.transform().eulerAngles.y = 60;
  SceneObject& label = rect("Label", 200, 100, 200, 50, &stand);
  label.transform().eulerAngles.x = 60;
  label.addComponent<Text>().fontSize = 30;
  DrawList list = ui::buildDrawList(h.world());
  const DrawItem* drawn = drawnItemOf(list, label);
  ASSERT_NE(drawn, nullptr);
  EXPECT_NEAR(drawn->squash.x, 0.5f, 1e-4f);
  EXPECT_NEAR(drawn->squash.y, 0.5f, 1e-4f);
  EXPECT_NEAR(drawn->fontSizePx, 30, 0.01f);  // the glyphs are squashed, not made smaller
  EXPECT_NEAR(drawn->width(), 100, 0.01f);
}

TEST_F(TiltTest, ChildrenTurnWithTheirParentAndKeepingTheWorldPlaceKeepsTheTilt) {
  // A turntable: the child 60 px right of the stand's centre comes 30 px in and half as wide.
  SceneObject& stand = rect("Stand", 640, 360, 400, 200);
  stand.transform().eulerAngles.y = 60;
  SceneObject& item = image("Item", 260, 100, 40, 40, &stand);  // stand-local centre (60, 0)
  DrawList list = ui::buildDrawList(h.world());
  const DrawItem* drawn = drawnItemOf(list, item);
  ASSERT_NE(drawn, nullptr);
  EXPECT_NEAR(drawn->center().x, 670, 0.01f);
  EXPECT_NEAR(drawn->width(), 20, 0.01f);
  EXPECT_EQ(hitAt({670, 360}), &item);
  EXPECT_EQ(hitAt({685, 360}), nullptr);  // inside the flat rect, outside the squashed one

  // Moved out from under the stand, a tilted item keeps its own tilt, scale and place on screen.
  SceneObject& tilted = image("Tilted", 200, 100, 40, 40, &stand);
  tilted.transform().eulerAngles.y = 60;
  Rect before = ui::screenRect(tilted);
  tilted.setParent(&canvas, true);
  EXPECT_NEAR(tilted.transform().scale.x, 0.5f, 0.001f);  // the stand's squash moves into its scale
  Rect after = ui::screenRect(tilted);
  EXPECT_NEAR(after.x, before.x, 0.01f);
  EXPECT_NEAR(after.w, before.w, 0.01f);
  EXPECT_NEAR(after.h, before.h, 0.01f);
}

}  // namespace
}  // namespace uitest
