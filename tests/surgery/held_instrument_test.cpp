// Every hand-held instrument of every operation, taken from the tray by touch at three screen
// shapes and on both tray sides: it first shows whole, over the slot it came from, and comes to
// the finger from there.
#include <algorithm>

#include "WalkthroughFixture.h"
#include "core/UserPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "input/DraggHandler.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/SceneManager1.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

struct Shape {
  Vec2 screen;
  bool leftHanded;
};
void PrintTo(const Shape& s, std::ostream* os) {
  *os << s.screen.x << "x" << s.screen.y << (s.leftHanded ? " left" : " right");
}

class HeldInstrumentTest : public WalkthroughTest, public ::testing::WithParamInterface<std::tuple<int, Shape>> {
 protected:
  // The lit tray slot, if one is lit.
  SceneObject* litSlot() {
    for (SceneObject* glow : h().findAll("**/Glow"))
      if (glow->parent() && glow->parent()->getComponent<engine::Button>()) return glow->parent();
    return nullptr;
  }
  std::vector<SceneObject*> heldInstruments() {
    std::vector<SceneObject*> out;
    for (DraggHandler* d : world().findObjectsOfType<DraggHandler>())
      if (d->enabled() && d->object().activeInHierarchy()) out.push_back(&d->object());
    return out;
  }
  // The current task of whichever sequencer runs the level, ended as its instrument would.
  void endCurrentTask() {
    for (auto* s : world().findObjectsOfType<SceneManager1>()) s->EndTask();
    for (auto* s : world().findObjectsOfType<CuttingPanelManager>()) s->EndTask();
    for (auto* s : world().findObjectsOfType<CutAndWoundManager>()) s->EndTask();
  }
};

TEST_P(HeldInstrumentTest, EachInstrumentFirstShowsWholeAtItsSlotAndThenComesToTheFinger) {
  const auto [level, shape] = GetParam();
  const Vec2 screen = shape.screen;
  ui().setScreenSize(screen);
  int checked = 0;
  UserPrefs::isLeftHanded = shape.leftHanded;
  startFromSelection(level);
  for (int task = 0; task < 12; ++task) {
    if (!h().runUntil([&] { return litSlot() != nullptr; }, 60 * 3)) break;
    SceneObject& slot = *litSlot();
    const engine::Rect slotRect = engine::ui::screenRect(slot);
    ui().tap(ui().screenPoint(slot));  // as drawn at the end of the tap's frame
    for (SceneObject* tool : heldInstruments()) {
      SCOPED_TRACE(tool->path());
      const engine::Rect r = engine::ui::screenRect(*tool);
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.xMax(), screen.x);
      EXPECT_LE(r.yMax(), screen.y);
      EXPECT_TRUE(r.overlaps(slotRect)) << "it comes out of its slot";
      ++checked;
    }
    // Pressed away from the slot, it goes with the finger from there (a second one that its
    // contact brings out meanwhile waits at the slot for a press of its own).
    const std::vector<SceneObject*> taken = heldInstruments();
    const Vec2 finger{screen.x * 0.45f, screen.y * 0.5f};
    ui().press(finger);
    ui().moveTo(finger + Vec2{10, 10}, 3);
    for (SceneObject* tool : heldInstruments()) {
      if (tool->getComponent<DraggHandler>()->isLaser || std::find(taken.begin(), taken.end(), tool) == taken.end())
        continue;
      EXPECT_TRUE(engine::ui::screenRect(*tool).contains(finger + Vec2{10, 10})) << tool->path();
    }
    ui().release();
    endCurrentTask();
    h().seconds(1.5);
  }
  EXPECT_GE(checked, 2);
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Shape>>& c) {
  const int level = std::get<0>(c.param);
  const Shape s = std::get<1>(c.param);
  return "Level" + std::to_string(level) + "At" + std::to_string(int(s.screen.x)) + "x" +
         std::to_string(int(s.screen.y)) + (s.leftHanded ? "Left" : "Right");
}

// Every operation but the cardiac arrest, which has no hand-held instrument.
INSTANTIATE_TEST_SUITE_P(Levels, HeldInstrumentTest,
                         ::testing::Combine(::testing::Values(1, 2, 3, 4, 5, 6, 7, 9, 10, 11),
                                            ::testing::Values(Shape{{1280, 720}, false}, Shape{{2400, 1080}, false},
                                                              Shape{{1024, 768}, false}, Shape{{1280, 720}, true},
                                                              Shape{{2400, 1080}, true}, Shape{{1024, 768}, true})),
                         caseName);

}  // namespace
