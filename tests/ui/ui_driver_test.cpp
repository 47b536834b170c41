// The test pointer's held moves: one frame and one drag event per step, from where it is.
#include "UiFixture.h"

namespace uitest {
namespace {

using UiDriverTest = UiTest;

TEST_F(UiDriverTest, SteppedMoveDragsThroughEachIntermediatePoint) {
  SceneObject& item = image("Item", 200, 200, 80, 80);
  struct Positions : Component, DragHandler {
    std::vector<Vec2> seen;
    void onDrag(const PointerEventData& e) override { seen.push_back(e.position); }
    bool usesDragThreshold() const override { return false; }
  };
  auto& drags = item.addComponent<Positions>();
  drv.press(Vec2{200, 200});
  drv.moveTo({240, 200}, 4);
  drv.release();
  EXPECT_EQ(drags.seen, (std::vector<Vec2>{{210, 200}, {220, 200}, {230, 200}, {240, 200}}));
}

}  // namespace
}  // namespace uitest
