// The pointer drag component through real pointer input: axis locks, the press offset, the glide
// back and its exact landing, one finger per element, releases off the window or while paused.
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiSystem.h"
#include "input/IEventSystemItemDrag.h"

namespace droptest {
namespace {

// Plays presses, moves and releases at one element with a drag component and checks where the
// element ends up and what the component reports. The fixture writes the component's four events
// into one list of notes, which serves both as a record of their order and as the sign that a
// glide has landed. Most tests hold the element with the driver, end the hold in some way, then
// step frames until the arrival is noted. The component's own fields are read as well, to prove
// that the hold has really ended.
class PointerDragTest : public DragTest {
 protected:
  PointerDragTest() : item(element("Item", 300, 300)), drag(item.addComponent<IEventSystemItemDrag>()) {
    using Note = std::pair<engine::BoundEvent*, const char*>;
    // Each listener keeps its own copy of the name, because it outlives this loop.
    for (auto [ev, name] : {Note{&drag.PointerStart, "start"}, Note{&drag.PointerDragged, "dragged"},
                            Note{&drag.PointerReleased, "released"}, Note{&drag.ObjectBackToOrigin, "back"}})
      ev->addListener([this, name = std::string(name)] {
        // A repeat of any note is merged, not just "dragged": two "start" in a row would show as
        // one.
        if (notes.empty() || notes.back() != name) notes.push_back(name);  // runs of "dragged" as one
      });
    h().frame();
  }
  // Frames until the glide reports its arrival; -1 when it did not within `limit`.
  int framesToArrival(int limit = 240) {
    // The frame runs before the check, so a "back" left as the last note from an earlier glide
    // would count as an arrival after one frame. Callers must have caused a newer note first, as a
    // press and release do.
    for (int n = 1; n <= limit; ++n) {
      h().frame();
      if (!notes.empty() && notes.back() == "back") return n;
    }
    return -1;
  }

  // Declared before the component reference, which is initialised from it.
  SceneObject& item;
  IEventSystemItemDrag& drag;
  std::vector<std::string> notes;
};

TEST_F(PointerDragTest, TheAxisLockKeepsTheOtherWorldCoordinate) {
  struct Case {
    DragDirection dir;
    Vec2 expected;
  };
  // The pointer makes the same move each time, 200 right and 150 up. The horizontal lock keeps y
  // at 300 and the vertical one keeps x at 300.
  for (Case c : {Case{DragDirection::horizontal, {500, 300}}, Case{DragDirection::vertical, {300, 450}},
                 Case{DragDirection::both, {500, 450}}}) {
    drag._DragDirection = c.dir;
    hold(drv, {300, 300}, {500, 450});
    EXPECT_EQ(at(item), c.expected) << static_cast<int>(c.dir);
    drv.release();
    // The release leaves the item where it was dropped, so it is put back by hand; the next case
    // presses at (300, 300) and would miss it otherwise.
    drag.SetItemToOrigin();
    h().frame();
    ASSERT_EQ(at(item), (Vec2{300, 300}));
  }
}

TEST_F(PointerDragTest, ThePressOffsetLiftsTheItemAndAReleaseWithoutReturnDropsItMinusTheOffset) {
  drag._Offset = {0, 40, 0};
  drv.press(Vec2{300, 300});
  EXPECT_EQ(at(item), (Vec2{300, 340})) << "lifted at the press, before any move";
  for (int i = 1; i <= 6; ++i) drv.moveTo(engine::lerp(Vec2{300, 300}, Vec2{600, 200}, i / 6.0f));
  EXPECT_EQ(at(item), (Vec2{600, 240}));
  drv.release();
  // The lift is taken out again: 240 less the offset of 40 gives 200, the finger's own height.
  EXPECT_EQ(at(item), (Vec2{600, 200}));
  EXPECT_EQ(framesToArrival(90), -1) << "no glide";
  EXPECT_EQ(notes, (std::vector<std::string>{"start", "dragged", "released"}));
  EXPECT_FALSE(drag._drag);
  EXPECT_EQ(drag._pointerId, -1);
}

TEST_F(PointerDragTest, TheGlideBackLandsExactlyWithinASecondAtTheSamePaceEveryTime) {
  drag.ReturnToOrigin = true;
  int firstRun = 0;
  // Both runs cover the same path, so their frame counts can be compared. A factor left over from
  // the first glide would land the second one sooner.
  for (int run = 0; run < 2; ++run) {
    hold(drv, {300, 300}, {900, 600});
    drv.release();
    const int frames = framesToArrival();
    ASSERT_GT(frames, 0);
    EXPECT_LE(frames, 62) << "one second of 60 frames, then the frame after landing";
    // The stored start is compared without a tolerance, so the last step must set the position
    // itself rather than stop close to it.
    EXPECT_EQ(item.localPosition(), drag._startPosition) << "exactly, not nearly";
    EXPECT_FALSE(drag.moveBackToOrigin);
    if (run == 0)
      firstRun = frames;
    else
      EXPECT_EQ(frames, firstRun) << "every glide starts with the factor at 0";
  }
}

TEST_F(PointerDragTest, APressDuringTheGlideStopsItWhereItIsAndAddsTheOffsetFromThere) {
  drag.ReturnToOrigin = true;
  hold(drv, {300, 300}, {900, 300});
  drv.release();
  h().frames(10);
  const Vec2 midway = at(item);
  ASSERT_GT(midway.x, 300);
  ASSERT_LT(midway.x, 900);
  // Set only now, so the first drag runs without an offset and the 10 can only come from the
  // second press.
  drag._Offset = {10, 0, 0};
  // Pressed at the item's present place, as a press at its start would miss it.
  drv.press(midway);
  EXPECT_EQ(at(item), (Vec2{midway.x + 10, midway.y}));
  h().frames(10);
  EXPECT_EQ(at(item), (Vec2{midway.x + 10, midway.y})) << "the glide stopped";
  drv.release();  // no move: back from here to the start
  EXPECT_GT(framesToArrival(), 0);
  EXPECT_EQ(at(item), (Vec2{300, 300}));
}

TEST_F(PointerDragTest, AnUnmovedReleaseReportsAtOnceAndArrivesAtTheNextUpdate) {
  drag.ReturnToOrigin = true;
  bool arrivedInsideRelease = true;
  // The flag starts as true and is cleared only if the event fires while the glide is still
  // pending, so an event that failed to come would fail the test too.
  drag.PointerReleased.addListener([&] { arrivedInsideRelease = !drag.moveBackToOrigin; });
  drv.tap(Vec2{300, 300});  // the frame's updates run after its pointer events
  EXPECT_FALSE(arrivedInsideRelease);
  EXPECT_EQ(notes, (std::vector<std::string>{"start", "released", "back"}));
}

TEST_F(PointerDragTest, TheGlideGoesToTheCustomStartWhenOneIsSet) {
  SceneObject& dock = element("Dock", 100, 600);
  drag.ReturnToOrigin = true;
  // The dock takes the place of the stored start as the goal, so the item ends at (100, 600)
  // although it was picked up at (300, 300).
  drag._CustomStartPosition.reset(&dock);
  hold(drv, {300, 300}, {700, 300});
  drv.release();
  EXPECT_GT(framesToArrival(), 0);
  EXPECT_EQ(at(item), (Vec2{100, 600}));
}

TEST_F(PointerDragTest, SetItemToOriginReportsTheReleaseBeforeTheJump) {
  hold(drv, {300, 300}, {700, 500});
  Vec2 seen;
  // The position is read inside the event: (700, 500) shows that listeners still see the place
  // where the item was let go.
  drag.PointerReleased.addListener([&] { seen = at(item); });
  drag.SetItemToOrigin();
  EXPECT_EQ(seen, (Vec2{700, 500}));
  EXPECT_EQ(at(item), (Vec2{300, 300}));
  // The driver has not released, so the call itself must end the hold.
  EXPECT_FALSE(drag._drag);
}

TEST_F(PointerDragTest, OnlyThePressingFingerMovesTheItemAndTwoFingersDragTwoItems) {
  SceneObject& other = element("Other", 800, 300);
  auto& otherDrag = other.addComponent<IEventSystemItemDrag>();
  h().frame();
  // The second driver plays pointer 1 beside the fixture's pointer 0; the ids checked below tell
  // which finger holds which item.
  engine::testing::UiDriver second(h(), 1);
  hold(drv, {300, 300}, {400, 400});
  hold(second, {400, 400}, {100, 650});  // onto the held item: ignored
  EXPECT_EQ(at(item), (Vec2{400, 400}));
  second.release();
  hold(second, {800, 300}, {1000, 200});  // the second finger drags the other item meanwhile
  drv.moveTo({450, 420});
  EXPECT_EQ(at(item), (Vec2{450, 420}));
  EXPECT_EQ(at(other), (Vec2{1000, 200}));
  EXPECT_EQ(otherDrag._pointerId, 1);
  EXPECT_EQ(drag._pointerId, 0);
  drv.release();
  second.release();
  EXPECT_FALSE(drag._drag);
  EXPECT_FALSE(otherDrag._drag);
}

TEST_F(PointerDragTest, AReleaseOffTheWindowOrALostFocusStillEndsTheHold) {
  drag.ReturnToOrigin = true;
  for (bool cancel : {false, true}) {
    notes.clear();
    hold(drv, {300, 300}, {1270, 700});
    // Both endings must do the same as a normal release: free the finger and start the glide.
    if (cancel)
      drv.cancel();
    else
      drv.release(Vec2{1500, 900});
    EXPECT_FALSE(drag._drag) << cancel;
    EXPECT_EQ(drag._pointerId, -1);
    EXPECT_GT(framesToArrival(), 0) << cancel;
    EXPECT_EQ(at(item), (Vec2{300, 300}));
  }
}

TEST_F(PointerDragTest, DroppedWithoutReturnBeyondTheScreenEdgeItGoesHomeAtOnce) {
  hold(drv, {300, 300}, {1230, 300});
  drv.release(Vec2{1230, 300});
  EXPECT_EQ(at(item), (Vec2{1230, 300})) << "partly off the edge but reachable: it stays";
  // The item is picked up again from (1230, 300) and carried to 1400, where no finger could reach
  // it any more.
  hold(drv, {1230, 300}, {1400, 300});
  drv.release(Vec2{1500, 300});
  // Home is still the first place, not the (1230, 300) of the second press, so a new pick-up must
  // not replace the stored start.
  EXPECT_EQ(at(item), (Vec2{300, 300}));
  // The last note is not "back", so this is a jump and not a glide that reports its arrival.
  EXPECT_EQ(notes.back(), "released");
}

TEST_F(PointerDragTest, ReleasedWhilePausedItGlidesOnlyAfterTheResume) {
  drag.ReturnToOrigin = true;
  hold(drv, {300, 300}, {700, 300});
  world().setTimeScale(0);
  drv.release();
  EXPECT_FALSE(drag._drag);
  // A full second of frames, enough for a whole glide if game time were running.
  h().frames(60);
  EXPECT_EQ(at(item), (Vec2{700, 300})) << "no glide on paused time";
  world().setTimeScale(1);
  EXPECT_GT(framesToArrival(), 0);
  EXPECT_EQ(at(item), (Vec2{300, 300}));
}

TEST_F(PointerDragTest, SwitchedOffWhileHeldItLetsGoAndGlidesOnWhenSwitchedOn) {
  drag.ReturnToOrigin = true;
  hold(drv, {300, 300}, {700, 300});
  drag.setEnabled(false);
  EXPECT_FALSE(drag._drag);
  EXPECT_EQ(notes.back(), "released");
  // The driver's finger is still down after the switch-off, so these moves would drag the item if
  // the component still listened.
  drv.moveTo({800, 500});
  drv.release();
  h().frames(30);
  EXPECT_EQ(at(item), (Vec2{700, 300})) << "a switched-off component neither follows nor glides";
  drag.setEnabled(true);
  EXPECT_GT(framesToArrival(), 0);
  EXPECT_EQ(at(item), (Vec2{300, 300}));
}

TEST_F(PointerDragTest, OnACameraCanvasTheElementFollowsInWorldUnits) {
  // The fixture's item is not part of this case and must not take the press.
  item.setActive(false);
  SceneObject& cam = world().createObject("Camera");
  cam.setTag("MainCamera");
  cam.setLocalPosition({0, 0, -10});
  cam.addComponent<engine::Camera>();
  SceneObject& board = world().createObject("Board");
  board.addComponent<engine::Canvas>().renderMode = engine::CanvasMode::Camera;
  SceneObject& piece = world().createObject("Piece", &board);
  piece.transform().isRect = true;
  piece.transform().sizeDelta = {80, 80};
  piece.addComponent<engine::Image>();
  auto& pieceDrag = piece.addComponent<IEventSystemItemDrag>();
  // At 100 pixels a unit the lift is 20 pixels, so a finger at height 500 shows the piece at 520.
  pieceDrag._Offset = {0, 0.2f, 0};  // world units: 20 pixels on screen here
  h().frame();
  // World positions are not pixels on this canvas, so the press point comes from the place where
  // the piece is drawn.
  const Vec2 from = engine::ui::screenRect(piece).center();
  hold(drv, from, {900, 500});
  const Vec2 shown = engine::ui::screenRect(piece).center();
  EXPECT_NEAR(shown.x, 900, 0.01);
  EXPECT_NEAR(shown.y, 520, 0.01);
  EXPECT_NEAR(piece.worldPosition().z, board.worldPosition().z, 1e-4) << "still in the canvas plane";
  drv.release();
}

}  // namespace
}  // namespace droptest
