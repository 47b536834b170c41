// The drag components as level data writes them: the registered names, enum names, vectors,
// bound notifications and a drag component given in data that the item takes instead of adding one.
#include <gtest/gtest.h>

#include "../game/GameFixture.h"
#include "engine/testing/UiDriver.h"
#include "input/ActionItem.h"
#include "input/DraggHandler.h"

namespace {

// Runs the game on a resource folder holding a single template, so whatever the test finds on the
// tray came from this JSON or was added by the components themselves.
class DataNamesTest : public GameTest {
 protected:
  static engine::testing::HarnessOptions fixture(const TempDir& dir) {
    // The swab lists its drag component ahead of Z.ActionItem and binds that component's release
    // back to the item on the same object. The direction is given as a word and the offsets as
    // arrays, to exercise both conversions.
    dir.write("Tray.json", R"({
      "name": "Tray",
      "rect": {},
      "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Swab", "rect": {"sizeDelta": [80, 80]},
         "components": [
           {"type": "Image"},
           {"type": "IEventSystemItemDrag", "_DragDirection": "vertical", "_Offset": [0, 20, 0],
            "PointerReleased": [{"target": "Swab", "type": "Z.ActionItem", "method": "StateChanged"}]},
           {"type": "Z.ActionItem", "_shouldMoveBack": false, "_OtherItemTag": "Wound"}]},
        {"name": "Laser", "rect": {"anchoredPosition": [400, 0]},
         "components": [{"type": "Image"}, {"type": "DraggHandler", "isLaser": true, "DragOffset": [5, 6, 0],
                                            "LifeTimeOfeffect": 0.25}]}]
    })");
    return {.resources = dir.path()};
  }
  DataNamesTest() : GameTest(fixture(dir_)) {}
  // Static because it is passed to the base constructor, which runs before any ordinary member of
  // this class exists.
  static inline TempDir dir_;
};

TEST_F(DataNamesTest, ATrayFromDataDragsAsConfigured) {
  engine::SceneObject* tray = h().instantiate("Tray");
  ASSERT_TRUE(tray);
  engine::testing::UiDriver drv(h());
  h().frame();
  auto* swab = tray->findChild("Swab")->getComponent<Z::ActionItem>();
  ASSERT_TRUE(swab);
  // Exactly one means the item took the component from data. A second would be one it had added
  // for itself.
  EXPECT_EQ(tray->findChild("Swab")->getComponents<IEventSystemItemDrag>().size(), 1u);
  // The data sets _shouldMoveBack on the item only, so the false seen here was handed on to its
  // drag component.
  EXPECT_FALSE(swab->_dragComponent->ReturnToOrigin);
  EXPECT_EQ(swab->_OtherItemTag, "Wound");
  auto* laser = tray->findChild("Laser")->getComponent<DraggHandler>();
  ASSERT_TRUE(laser);
  EXPECT_EQ(laser->DragOffset, (engine::Vec3{5, 6, 0}));
  EXPECT_EQ(laser->LifeTimeOfeffect, 0.25f);

  int reports = 0;
  swab->DragStateChanged.addListener([&](Z::Item_Drag_State) { ++reports; });
  const engine::Vec2 from = drv.screenPoint("Tray(Clone)/Swab");
  // The finger goes 200 right and 100 up. The vertical direction drops the 200, and the _Offset of
  // 20 does not show in the resting place.
  drv.drag({from, {from.x + 200, from.y + 100}});
  const engine::Vec3 rest = tray->findChild("Swab")->worldPosition();
  EXPECT_FLOAT_EQ(rest.x, from.x) << "moved only along y";
  EXPECT_FLOAT_EQ(rest.y, from.y + 100);
  EXPECT_GE(reports, 4) << "start, steps, release, and the bound StateChanged";
  // The state ends at OnOrigin although the swab rests 100 above where it began, since it was told
  // not to move back.
  EXPECT_EQ(swab->_dragState, Z::Item_Drag_State::OnOrigin);
}

}  // namespace
