// The Z item family through real pointer input: drag-state sequences, the return switch, touch
// notifications in order, pause and resume of a glide, the action state from trigger contacts and
// its picture, and an animation held while touched.
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "engine/core/World.h"
#include "engine/physics/BoxTrigger2D.h"
#include "engine/ui/SpriteAnimation.h"
#include "input/ActionItem.h"
#include "input/ActionItemOnTrigger.h"
#include "input/DragableItem.h"
#include "input/ItemAnimationHelper.h"
#include "core/GameManager.h"
#include "menus/MenuManager.h"

namespace droptest {
namespace {

using Z::Item_Drag_State;
using States = std::vector<Item_Drag_State>;

// Builds items on named elements, plays pointer input at them through the driver, and compares the
// reported states and final positions with exact expectations. The fixture subscribes to each drag
// item it makes and collects the states in one list, which the tests compare whole or empty
// between steps. Glides need frames to run, so most tests let the world settle before they read a
// resting place. A second fixture builds on this one and adds trigger boxes and a tagged target,
// so that dragging the item produces contacts.
class ItemFamilyTest : public DragTest {
 protected:
  // The component gets one frame before the listener is added, so states raised during that frame
  // stay out of the list. For a type not derived from Z::DragableItem the subscription is compiled
  // out and the list stays empty.
  template <class T = Z::DragableItem>
  T& item(const std::string& name, float x, float y) {
    T& it = element(name, x, y).addComponent<T>();
    h().frame();
    // Runs of Draging count once: one per drag step is what the component does, not the point.
    if constexpr (std::is_base_of_v<Z::DragableItem, T>)
      it.DragStateChanged.addListener([this](Item_Drag_State s) {
        // Only a repeated Draging is dropped. Two OnOrigin in a row are both kept, and the tap
        // test depends on that.
        if (states.empty() || states.back() != s || s != Item_Drag_State::Draging) states.push_back(s);
      });
    return it;
  }
  // 90 frames are a second and a half at 60 a second, longer than the one second a glide may take.
  void settle() { h().frames(90); }
  // Shared by all drag items of a test, so a test that makes a second one clears the list or
  // switches the first one off.
  States states;
};

TEST_F(ItemFamilyTest, DragStatesWithAndWithoutTheReturn) {
  struct Case {
    bool moveBack;
    States expected;
    Vec2 restsAt;
  };
  // Without the return, the release reports OnOrigin at once although the item rests at (700,
  // 500). OnOrigin therefore means that the item is at rest, not that it is back at its start.
  for (const Case& c :
       {Case{true,
             {Item_Drag_State::OnOrigin, Item_Drag_State::Draging, Item_Drag_State::MovingBack,
              Item_Drag_State::OnOrigin},
             {300, 300}},
        Case{false, {Item_Drag_State::OnOrigin, Item_Drag_State::Draging, Item_Drag_State::OnOrigin}, {700, 500}}}) {
    states.clear();
    auto& it = item(c.moveBack ? "Back" : "Stays", 300, 300);
    it.ShouldMoveBack(c.moveBack);
    EXPECT_EQ(it._dragComponent->ReturnToOrigin, c.moveBack) << "the write reaches the drag component";
    drv.drag({{300, 300}, {700, 500}});
    settle();
    EXPECT_EQ(states, c.expected) << c.moveBack;
    EXPECT_EQ(at(it.object()), c.restsAt);
    it.object().setActive(false);  // out of the way of the next case
  }
}

TEST_F(ItemFamilyTest, ATapReportsOriginTwiceAndPlaceBackReportsTheReleaseFirst) {
  auto& it = item("Item", 300, 300);
  // The offset lifts the item at the press, so even a tap without a move leaves a way to glide
  // back. That arrival is the third OnOrigin.
  it.SetTouchOffset({0, 30, 0});
  drv.tap(Vec2{300, 300});
  settle();
  EXPECT_EQ(states, (States{Item_Drag_State::OnOrigin, Item_Drag_State::OnOrigin, Item_Drag_State::OnOrigin}))
      << "press, unmoved release, arrival of the offset's glide";
  EXPECT_EQ(at(it.object()), (Vec2{300, 300}));

  states.clear();
  // The finger stays down here, so the item is called home in the middle of a drag.
  hold(drv, {300, 300}, {600, 300});
  it.PlaceItemBackToOrigin();
  // No frame runs between the call and this check: MovingBack and the final OnOrigin are both
  // reported inside PlaceItemBackToOrigin, without a glide.
  EXPECT_EQ(states, (States{Item_Drag_State::OnOrigin, Item_Drag_State::Draging, Item_Drag_State::MovingBack,
                            Item_Drag_State::OnOrigin}));
  EXPECT_EQ(at(it.object()), (Vec2{300, 300}));
  drv.release();
}

TEST_F(ItemFamilyTest, PauseFreezesAGlideAndResumeLetsItFinish) {
  auto& it = item("Item", 300, 300);
  drv.drag({{300, 300}, {900, 300}});
  // Ten frames leave the glide under way, well short of its full second.
  h().frames(10);
  it.PauseItem();
  const Vec2 frozen = at(it.object());
  // Long enough for the glide to have landed if the pause had not stopped it.
  h().frames(90);
  EXPECT_EQ(at(it.object()), frozen);
  // The state must stay MovingBack, as a paused item has not arrived and must not report that it
  // has.
  EXPECT_EQ(it._dragState, Item_Drag_State::MovingBack);
  it.ResumeItem();
  settle();
  EXPECT_EQ(at(it.object()), (Vec2{300, 300}));
  EXPECT_EQ(it._dragState, Item_Drag_State::OnOrigin);
}

TEST_F(ItemFamilyTest, TheBackKeyWhileHeldPausesTheGlideAndTheResumeBringsTheItemHome) {
  auto& it = item("Item", 300, 300);
  // Set before the back key is handled, because the test needs the key to pause a running game.
  GameManager::Instance().SetGameState(GameState::GAMEPLAY);
  SceneObject& router = world().createObject("Router");
  router.setActive(false);  // only its back-key handling is wanted here
  auto& menus = router.addComponent<MenuManager>();
  hold(drv, {300, 300}, {800, 500});
  menus.BackButtonHandling();
  ASSERT_EQ(GameManager::Instance().currentGameState, GameState::PAUSED);
  ASSERT_EQ(world().timeScale(), 0);
  // Following the finger does not depend on game time, so the held item still moves while the time
  // scale is 0; only the glide waits.
  drv.moveTo({900, 600});
  drv.release();  // the finger lifts over the pause screen
  h().frames(60);
  EXPECT_EQ(it._dragState, Item_Drag_State::MovingBack);
  EXPECT_EQ(at(it.object()), (Vec2{900, 600})) << "waits on paused time";
  menus.BackButtonHandling();
  ASSERT_EQ(world().timeScale(), 1);
  settle();
  EXPECT_EQ(at(it.object()), (Vec2{300, 300}));
  EXPECT_EQ(it._dragState, Item_Drag_State::OnOrigin);
  EXPECT_FALSE(it._dragComponent->_drag);
  // -1 means that no finger holds the item. A finger id left over from the pause would keep later
  // presses out.
  EXPECT_EQ(it._dragComponent->_pointerId, -1);
}

TEST_F(ItemFamilyTest, ReEnablingDoesNotDoubleTheStatesAndTheDragComponentIsAddedOnce) {
  auto& it = item("Item", 300, 300);
  // Switching off and on runs the enabling code a second time. If it subscribed again without
  // letting go first, the tap below would report more than three changes.
  it.setEnabled(false);
  it.setEnabled(true);
  EXPECT_EQ(it.object().getComponents<IEventSystemItemDrag>().size(), 1u);
  int changes = 0;
  it.DragStateChanged.addListener([&](Item_Drag_State) { ++changes; });
  // The unmoved item arrives in the updates of the tap's own frame, so no settling is needed
  // before counting.
  drv.tap(Vec2{300, 300});
  EXPECT_EQ(changes, 3) << "press, release, arrival: once each";
}

TEST_F(ItemFamilyTest, TouchesReachTheItemsOwnSubscribersFirstThenTheClassWideOnes) {
  auto& it = item<Z::Item>("Item", 300, 300);
  std::vector<std::string> heard;
  it.ItemTouchEvents.addListener([&](const engine::PointerEventData&, Z::Item_Touch_Events k) {
    heard.push_back("own " + std::to_string(static_cast<int>(k)));
  });
  // The class-wide event passes the item along, since its listeners hear every item; comparing the
  // pointer shows that the right one was reported.
  Z::Item::itemTouched.addListener([&](Z::Item* who, Z::Item_Touch_Events k) {
    heard.push_back((who == &it ? "all " : "other ") + std::to_string(static_cast<int>(k)));
  });
  drv.tap(Vec2{300, 300});  // a touch: enter, start, end, exit
  // The numbers are the enum values, which do not follow the order of a touch: 0 is enter, 2
  // start, 3 end and 1 exit.
  EXPECT_EQ(heard, (std::vector<std::string>{"own 0", "all 0", "own 2", "all 2", "own 3", "all 3", "own 1", "all 1"}));
  EXPECT_EQ(it._itemTouchState, Z::Item_Touch_Events::OnTouchExit);
}

class ActionItemTest : public ItemFamilyTest {
 protected:
  // Both objects need a trigger box for a contact to arise. The wound stands 400 to the right of
  // the item, so nothing touches before a test drags.
  ActionItemTest() : action(item<Z::ActionItem>("Swab", 300, 300)), wound(element("Wound", 700, 300, nullptr, 120)) {
    action.object().addComponent<engine::BoxTrigger2D>();
    wound.addComponent<engine::BoxTrigger2D>();
    wound.setTag("Wound");
    action._OtherItemTag = "Wound";
    action._ActionStateImage = {"art/fx/cotton_pad_used"};
    h().frame();
  }
  Z::ActionItem& action;
  SceneObject& wound;
};

TEST_F(ActionItemTest, InActionWhileTouchingTheTaggedObjectAndItsPictureStays) {
  SceneObject& other = element("Gauze", 300, 600, nullptr, 120);
  other.addComponent<engine::BoxTrigger2D>();
  hold(drv, {300, 300}, {300, 600});
  h().frames(2);
  EXPECT_EQ(action._actionState, Z::ActionState::idle) << "another tag changes nothing";
  // The log line proves that the contact did happen, so the idle state above comes from the tag
  // and not from a missed overlap.
  EXPECT_TRUE(h().logged(" Triggered Swab with Gauze"));
  // Four steps lead to the wound: (400, 525), (500, 450), (600, 375) and (700, 300).
  for (int i = 1; i <= 4; ++i) drv.moveTo(engine::lerp(Vec2{300, 600}, Vec2{700, 300}, i / 4.0f));
  h().frames(2);
  EXPECT_EQ(action._actionState, Z::ActionState::inAction);
  drv.moveTo({705, 300});  // a drag step while in action
  EXPECT_EQ(action._itemImage->overrideSprite.path, "art/fx/cotton_pad_used");
  drv.release();
  settle();
  EXPECT_EQ(action._actionState, Z::ActionState::idle) << "it glided away from the wound";
  EXPECT_EQ(action._itemImage->overrideSprite.path, "art/fx/cotton_pad_used") << "nothing clears the picture";
}

TEST_F(ActionItemTest, EachDragStepRestartsTheResetSequenceAndTheHelperFindsItsItem) {
  auto& helper = action.object().addComponent<Z::ItemAnimationHelper>();
  auto& anim = action.object().addComponent<engine::SpriteAnimation>();
  // Only "wipe" answers to the "reset" trigger, so finding it current after a drag shows that the
  // item fired that trigger.
  anim.sequences = {{.name = "idle", .frames = {{"art/fx/cotton_pad"}}, .loop = true},
                    {.name = "wipe", .trigger = "reset", .frames = {{"art/fx/cotton_pad"}, {"art/fx/ointment_dab"}}}};
  h().frame();
  EXPECT_EQ(helper._item.get(), &action);
  hold(drv, {300, 300}, {400, 300});
  EXPECT_EQ(anim.currentSequence(), "wipe");
  EXPECT_EQ(anim.frameIndex(), 0) << "restarted by the last step";
  drv.release();
}

TEST_F(ItemFamilyTest, AnItemOnTriggerHoldsItsAnimationWhileTouched) {
  auto& it = item<Z::ActionItemOnTrigger>("Pads", 300, 300);
  auto& anim = it.object().addComponent<engine::SpriteAnimation>();
  anim.sequences = {{.name = "pulse", .frames = {{"art/fx/heart"}, {"art/fx/heart_beat"}}, .loop = true}};
  h().frame();
  drv.press(Vec2{300, 300});
  EXPECT_FALSE(anim.enabled());
  // Emptied after the press, so that the first entry below is the state reported by the release.
  states.clear();
  drv.release();
  EXPECT_TRUE(anim.enabled());
  EXPECT_EQ(states.front(), Item_Drag_State::OnOrigin);

  // Placed 500 away from the first item, so that the taps reach this one, which has no animation
  // to hold.
  auto& bare = item<Z::ActionItemOnTrigger>("Bare", 800, 300);
  drv.tap(Vec2{800, 300});
  drv.tap(Vec2{800, 300});
  EXPECT_EQ(h().loggedCount("has no SpriteAnimation"), 1u) << "said once, no fault";
  EXPECT_EQ(bare._dragState, Item_Drag_State::OnOrigin);
}

}  // namespace
}  // namespace droptest
