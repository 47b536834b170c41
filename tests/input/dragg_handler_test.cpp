// The hand-held instrument: it follows its finger, goes into a slot that takes it at the drop or
// back to where the drag began, leaves spaced effects along the path, plays laser shots, and lets
// go cleanly when a second instrument is dragged or it is hidden mid-drag; pick-up and put-down
// sounds come from the game's sound set.
#include <gtest/gtest.h>

#include "DragFixture.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "input/DragableItem.h"
#include "input/DraggHandler.h"

namespace droptest {
namespace {

// A wound slot as the placement points make it: a drop makes the dragged instrument its child.
struct Slot : engine::Component, engine::DropHandler {
  void onDrop(const engine::PointerEventData&) override {
    if (object().childCount() == 0)
      if (SceneObject* held = DraggHandler::beingDragged.get()) held->setParent(&object(), true);
  }
};

// Placed after the handler on the instrument: notes where the drag end left it, before the next
// frame's follow moves it under the finger again.
struct DropWatch : engine::Component, engine::EndDragHandler {
  Vec2 world;
  Vec3 local;
  void onEndDrag(const engine::PointerEventData&) override {
    world = object().worldPosition().xy();
    local = object().localPosition();
  }
};

class DraggHandlerTest : public DragTest {
 protected:
  DraggHandlerTest()
      : tool(element("Needle", 300, 300)),
        handler(tool.addComponent<DraggHandler>()),
        watch(tool.addComponent<DropWatch>()),
        slot(element("Slot", 800, 300, nullptr, 120)) {
    slot.addComponent<Slot>();
    h().frame();
  }
  engine::CanvasGroup& group() { return *tool.getComponent<engine::CanvasGroup>(); }

  SceneObject& tool;
  DraggHandler& handler;
  DropWatch& watch;
  SceneObject& slot;
};

TEST_F(DraggHandlerTest, DroppedOnASlotItSitsCentredThereElsewhereItGoesBackToTheDragStart) {
  hold(drv, {300, 300}, {500, 420});
  EXPECT_EQ(at(tool), (Vec2{500, 420})) << "under the finger";
  EXPECT_EQ(DraggHandler::beingDragged.get(), &tool);
  EXPECT_FALSE(group().blocksRaycasts) << "the slot beneath must get the drop";
  drv.release();
  EXPECT_EQ(watch.world, (Vec2{300, 300}));
  EXPECT_FALSE(DraggHandler::beingDragged);
  EXPECT_TRUE(group().blocksRaycasts);
  EXPECT_EQ(at(tool), (Vec2{500, 420})) << "then the follow puts it back under the last touch";

  hold(drv, {500, 420}, {810, 290});
  drv.release();
  EXPECT_EQ(tool.parent(), &slot);
  EXPECT_EQ(watch.local, (Vec3{0, 0, 0}));
  EXPECT_EQ(watch.world, (Vec2{800, 300}));
}

TEST_F(DraggHandlerTest, EffectsAlongThePathAreSpacedByTheirLifeTimeAndSitInFrontOnTheCanvas) {
  handler.effect = {"Effects/Sparkle"};
  std::vector<uint64_t> bornAt;  // frame of each copy's first sighting
  std::vector<SceneObject*> seen;
  drv.press(Vec2{300, 300});
  for (int i = 1; i <= 120; ++i) {  // two seconds of moves
    drv.moveTo({300.0f + 7.0f * static_cast<float>(i), 300.0f + (i % 2 ? 3.0f : -3.0f)});
    for (auto* copy : h().findAll("Canvas/Sparkle(Clone)"))
      if (std::find(seen.begin(), seen.end(), copy) == seen.end()) {
        seen.push_back(copy);
        bornAt.push_back(world().time().frameCount);
        EXPECT_EQ(copy->worldPosition().z, tool.worldPosition().z - DraggHandler::kEffectDepth);
        EXPECT_FALSE(copy->isChildOf(&tool));
      }
  }
  drv.release();
  ASSERT_GE(bornAt.size(), 3u);
  EXPECT_LE(bornAt.size(), 5u);
  for (size_t i = 1; i < bornAt.size(); ++i) EXPECT_GE(bornAt[i] - bornAt[i - 1], 30u) << "0.5 s at 60 frames";
  h().seconds(1);
  EXPECT_TRUE(h().findAll("Canvas/Sparkle(Clone)").empty()) << "each removes itself";
}

TEST_F(DraggHandlerTest, ALaserShotStaysWhereItFiredAndTakesNoSecondTapMeanwhile) {
  handler.isLaser = true;
  handler.DragOffset = {20, 30, 0};
  handler.laserAnim = {{"art/fx/laser_beam"}, {"art/fx/laser_hit"}, {"art/fx/sparkle"}};
  drv.tap(Vec2{400, 400});
  EXPECT_EQ(at(tool), (Vec2{420, 430}));
  handler.OnLaserPointerClick();
  EXPECT_TRUE(handler.isAnimationPlaying);
  drv.press(Vec2{600, 200});
  handler.OnLaserPointerClick();
  EXPECT_EQ(h().loggedCount("Laser"), 1u);
  EXPECT_EQ(at(tool), (Vec2{420, 430})) << "held where it fired";
  h().runUntil([&] { return !handler.isAnimationPlaying; }, 10);
  EXPECT_FALSE(handler.isAnimationPlaying);
  EXPECT_EQ(tool.getComponent<engine::Image>()->sprite.path, "art/fx/sparkle");
  EXPECT_TRUE(h().logged("Can Play Next"));
  h().frame();
  EXPECT_EQ(at(tool), (Vec2{620, 230})) << "following again";
  drv.release();

  handler.laserAnim.clear();  // no frames: said, and the next shot is free
  handler.OnLaserPointerClick();
  h().frames(2);
  EXPECT_TRUE(h().logged("has no laser frames"));
  EXPECT_FALSE(handler.isAnimationPlaying);
  handler.OnLaserPointerClick();
  EXPECT_EQ(h().loggedCount("Laser"), 3u);
}

TEST_F(DraggHandlerTest, TwoFingersOnTwoInstrumentsAndAHideMidDragLeaveNothingHalfHeld) {
  SceneObject& other = element("Scissors", 300, 600);
  auto& otherHandler = other.addComponent<DraggHandler>();
  h().frame();
  engine::testing::UiDriver second(h(), 1);
  hold(drv, {300, 300}, {500, 300});
  // Every switched-on instrument rests under the primary finger, so the second finger's drag of
  // the other one is begun by hand.
  second.press(Vec2{700, 600});
  engine::PointerEventData byFinger1;
  byFinger1.pointerId = 1;
  otherHandler.onBeginDrag(byFinger1);
  second.moveTo({750, 600});
  EXPECT_EQ(at(tool), (Vec2{500, 300}));
  EXPECT_EQ(at(other), (Vec2{750, 600})) << "each follows its own finger";
  EXPECT_EQ(DraggHandler::beingDragged.get(), &other);
  drv.release();
  EXPECT_EQ(DraggHandler::beingDragged.get(), &other) << "the first one's end leaves the other dragged";

  world().setTimeScale(0);  // paused, and the pause popup hides the tray
  other.setActive(false);
  EXPECT_FALSE(DraggHandler::beingDragged);
  EXPECT_TRUE(other.getComponent<engine::CanvasGroup>()->blocksRaycasts);
  second.release();
  world().setTimeScale(1);
  other.setActive(true);
  h().frame();
  EXPECT_FALSE(DraggHandler::beingDragged);

  hold(drv, {500, 300}, {600, 300});
  engine::resetStatics(GameWorld::kLevelStatics);  // a level starting over forgets it
  EXPECT_FALSE(DraggHandler::beingDragged);
  drv.release();
}

TEST_F(DraggHandlerTest, PickUpAndPutDownUseTheGamesSounds) {
  engine::NullAudioBackend backend;
  engine::AudioSystem& audio = engine::audio::install(world());
  audio.setBackend(&backend);
  for (const char* music : {"audio/music_menu", "audio/music_gameplay"}) {  // not synthesised here
    auto quiet = std::make_shared<engine::PcmClip>();
    quiet->name = music;
    quiet->sampleRate = 1000;
    quiet->samples.assign(1000, 0);
    audio.addClip(music, quiet);
  }
  ASSERT_TRUE(GameWorld::resources().instantiate(world(), "Managers/SoundManager"));
  h().frame();
  element("Cotton", 300, 600).addComponent<Z::DragableItem>();
  h().frame();
  auto shots = [&] {
    std::vector<std::string> clips;
    for (const auto& a : audio.activity())
      if (a.kind == engine::AudioActivity::Kind::OneShot) clips.push_back(a.clip);
    audio.clearActivity();
    return clips;
  };
  const std::vector<std::string> pickAndPut{"audio/pick_up", "audio/button_click"};
  shots();
  hold(drv, {300, 300}, {500, 300});
  drv.release();
  EXPECT_EQ(shots(), pickAndPut) << "the instrument";
  hold(drv, {300, 600}, {600, 600});
  drv.release();
  EXPECT_EQ(shots(), pickAndPut) << "a tray item";
  h().seconds(1.1);  // back in the tray
  drv.tap(Vec2{300, 600});
  EXPECT_EQ(shots(), (std::vector<std::string>{"audio/pick_up"})) << "a tap puts nothing down";
}

}  // namespace
}  // namespace droptest
