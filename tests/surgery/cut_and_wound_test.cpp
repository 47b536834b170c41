// The cut-and-wound sequencer: the control ad on every tray press, one button live at a time with
// the dialogue moving on once per pressed task, the surgery finished exactly once, tasks that
// select themselves, delayed ends that pile up, and target areas hidden only for dressings.
#include "CutAndWoundFixture.h"
#include "engine/tween/TweenSystem.h"

namespace surgerytest {
namespace {

constexpr const char* kAd = "Host ad bridge: control ad requested";

TEST_F(CutAndWoundTest, EveryTrayPressAsksForTheControlAdAndSelectsThatTask) {
  cutLevel({States::Cotton, States::Stitch});
  EXPECT_TRUE(live(0));
  EXPECT_FALSE(live(1));
  EXPECT_TRUE(shown("Canvas/Tray/Btn0/Glow"));
  drv.tap(btn(0));
  drv.tap(btn(0));  // pressed again while its task runs
  EXPECT_EQ(h().loggedCount(kAd), 2u);
  EXPECT_EQ(cw->currenttaskState, States::Cotton);
  EXPECT_TRUE(shown("Canvas/Tool0"));
  EXPECT_TRUE(shown("Canvas/Area0"));
  EXPECT_TRUE(messageShown());
  h().seconds(0.7);
  EXPECT_FLOAT_EQ(h().require("Canvas/Tray").transform().anchoredPosition.x, CutAndWoundManager::kTrayAside);
  cw->SelectedItem(7);  // a button number outside the list
  EXPECT_EQ(h().loggedCount(kAd), 3u);
  EXPECT_EQ(cw->taskNumber, 0);
}

TEST_F(CutAndWoundTest, AnEndedTaskLightsTheNextButtonAndTheDialogueMovesOnOnce) {
  cutLevel({States::Cotton, States::Stitch, States::bandage});
  drv.tap(btn(0));
  const int line = dialogue->position();
  cw->EndTask();
  cw->EndTask();  // two calls, two delayed runs; both act on the same task
  h().seconds(0.5);
  EXPECT_FALSE(cw->tasks[0].taskEnd) << "the end waits endTaskTime";
  h().seconds(0.6);
  EXPECT_TRUE(cw->tasks[0].taskEnd);
  h().frames(5);
  EXPECT_FALSE(live(0));
  EXPECT_FALSE(shown("Canvas/Tray/Btn0/Glow"));
  EXPECT_TRUE(live(1));
  EXPECT_TRUE(shown("Canvas/Tray/Btn1/Glow"));
  EXPECT_FALSE(messageShown());
  EXPECT_EQ(dialogue->position(), line + 1);
  EXPECT_EQ(h().loggedCount("Stitch Called : 1"), 1u);
  EXPECT_EQ(cw->taskNumber, 0) << "the finished task stays current until the next is chosen";
}

TEST_F(CutAndWoundTest, TheLastTaskFinishesTheSurgeryOnceAndForgetsTheCachedInstance) {
  cutLevel({States::Cotton, States::bandage});
  int finished = 0;
  cw->onSurgeryFinished.addListener([&](float) { ++finished; });
  EXPECT_EQ(&CutAndWoundManager::Instance(), cw);
  drv.tap(btn(0));
  finishCurrent();
  drv.tap(btn(1));
  finishCurrent();
  h().frames(30);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(cw->isSurgeryEnd);
  EXPECT_FALSE(live(1));
  // The next Instance() looks the scene up again: a second sequencer found first is the answer.
  cw->object().setActive(false);
  SceneObject& other = world().createObject("Other", &canvas);
  auto& fresh = other.addComponent<CutAndWoundManager>();
  EXPECT_EQ(&CutAndWoundManager::Instance(), &fresh);
}

TEST_F(CutAndWoundTest, ATaskWithCallDirectlySelectsItselfWithoutThePressOrTheTraySlidingBack) {
  cutLevel({States::Needle, States::Stitch, States::bandage});
  cw->tasks[1].CallDirectly = true;
  drv.tap(btn(0));
  h().seconds(0.7);
  finishCurrent();
  const size_t ads = h().loggedCount(kAd);
  cw->SidePanelMove();
  EXPECT_EQ(cw->taskNumber, 1);
  EXPECT_EQ(cw->currenttaskState, States::Stitch);
  EXPECT_TRUE(shown("Canvas/Area1"));
  h().seconds(0.7);
  EXPECT_FLOAT_EQ(h().require("Canvas/Tray").transform().anchoredPosition.x, CutAndWoundManager::kTrayAside);
  EXPECT_EQ(h().loggedCount(kAd), ads + 1);
  // Task 2 has no CallDirectly: the tray comes back for its press.
  finishCurrent();
  cw->SidePanelMove();
  EXPECT_EQ(cw->taskNumber, 1);
  h().seconds(0.7);
  EXPECT_FLOAT_EQ(h().require("Canvas/Tray").transform().anchoredPosition.x, 0);
}

TEST_F(CutAndWoundTest, SanitizerAndCottonAreasGoAtTheirEndOtherKindsKeepTheirs) {
  const std::vector<States> kinds = {States::Sanitizer, States::Cotton, States::Ointment, States::Forceps};
  cutLevel(kinds);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(statesName(kinds[static_cast<size_t>(i)]));
    ASSERT_TRUE(live(i));
    drv.tap(btn(i));
    finishCurrent();
    const bool dressing = i < 2;
    EXPECT_EQ(shown("Canvas/Area" + std::to_string(i)), !dressing);
    EXPECT_FALSE(shown("Canvas/Tool" + std::to_string(i))) << "the instrument always goes";
  }
}

TEST_F(CutAndWoundTest, AnimPlayNeedsAnImageAndEndsOrRaisesAsAsked) {
  cutLevel({States::Needle, States::Needle});
  drv.tap(btn(0));
  cw->AnimPlay(true);
  EXPECT_TRUE(shown("Canvas/Tool0")) << "no animShow: nothing happens";
  SceneObject& anim = element("Anim", 500, 360);
  anim.setActive(false);
  for (auto& t : cw->tasks) {
    t.animShow.reset(anim.getComponent<engine::Image>());
    t.taskAnim = {engine::SpriteRef{"art/fx/a"}, engine::SpriteRef{"art/fx/b"}};
  }
  int raised = 0;
  cw->tasks[0].onTaskFinished.addListener([&](float) { ++raised; });
  cw->AnimPlay(false);
  EXPECT_TRUE(shown("Canvas/Anim"));
  EXPECT_FALSE(shown("Canvas/Tool0"));
  EXPECT_FALSE(shown("Canvas/Tray/Btn0/Glow"));
  h().seconds(0.1);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(cw->tasks[0].taskEnd);
  cw->AnimPlay(true);
  h().seconds(1.2);
  EXPECT_TRUE(h().logged("Task End is here"));
  EXPECT_TRUE(cw->tasks[0].taskEnd);
}

}  // namespace
}  // namespace surgerytest
