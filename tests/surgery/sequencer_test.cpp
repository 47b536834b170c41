// The treatment sequencer as the player drives it: only the current tray button is live, a press
// shows the instrument, target and message and slides the tray, the finger on the point plays the
// task's animation, the next frame moves on; the bandage at index 3 finishes the list at once;
// completion happens once and the end test moves the phases on.
#include "SurgeryFixture.h"
#include "engine/tween/TweenSystem.h"

namespace surgerytest {
namespace {

bool live(const Tasks& t) {
  return t.taskbuton->interactable && t.taskbuton->object().getComponent<engine::Image>()->raycastTarget;
}

TEST_F(SurgeryTest, OnlyTheCurrentTrayButtonReactsAndASecondPressRepeatsTheSelection) {
  level(5);
  EXPECT_TRUE(seq->tasks[0].taskbuton->interactable);
  EXPECT_TRUE(shown(btn(0) + "/Glow"));
  EXPECT_FALSE(shown(btn(1) + "/Glow"));

  drv.tap(btn(1));
  EXPECT_FALSE(shown("Canvas/Tool1"));
  EXPECT_FALSE(shown("Canvas/Area0"));
  EXPECT_FALSE(messageShown());

  drv.tap(btn(0));
  EXPECT_TRUE(shown("Canvas/Tool0"));
  EXPECT_TRUE(shown("Canvas/Area0"));
  EXPECT_TRUE(messageShown());
  EXPECT_EQ(message->text->text, "message 0");
  h().seconds(0.3);
  const float midway = seq->equipmentsTray->transform().anchoredPosition.x;
  EXPECT_GT(midway, 200) << "ease-out: more than half the way at half the time";
  EXPECT_LT(midway, 400);
  h().seconds(0.4);
  EXPECT_FLOAT_EQ(seq->equipmentsTray->transform().anchoredPosition.x, 400);

  // The player hid nothing, but say the instrument and message went: the same press brings them back.
  h().require("Canvas/Tool0").setActive(false);
  message->HideMessage();
  seq->equipmentsTray->transform().anchoredPosition.x = 100;
  drv.tap(btn(0));
  EXPECT_TRUE(shown("Canvas/Tool0"));
  EXPECT_TRUE(messageShown());
  h().frames(2);
  const float x = seq->equipmentsTray->transform().anchoredPosition.x;
  EXPECT_GT(x, 100) << "the slide restarts from where the tray is";
  EXPECT_LT(x, 400);
  EXPECT_EQ(seq->taskNumber, 0);
}

TEST_F(SurgeryTest, ApplyingPlaysTheFramesThenTheNextFrameMakesTheNextTaskCurrent) {
  level(5);
  SceneManager1::Instance().SidePanelMove();  // the data's tray return, from the tray's place
  const int line = dialogue->position();
  selectAndApply(0);
  EXPECT_FALSE(shown("Canvas/Area0"));
  EXPECT_FALSE(shown("Canvas/Tool0"));
  ASSERT_TRUE(shown("Canvas/Anim0"));
  EXPECT_EQ(seq->tasks[0].animShow->sprite.path, "art/fx/frame0");
  EXPECT_TRUE(messageShown()) << "the message stays while the animation plays";
  ASSERT_TRUE(h().runUntil([&] { return seq->taskNumber == 1; }, 30));
  EXPECT_EQ(seq->tasks[0].animShow->sprite.path, "art/fx/frame2");
  EXPECT_FALSE(live(seq->tasks[0]));
  EXPECT_FALSE(shown(btn(0) + "/Glow"));
  EXPECT_FALSE(messageShown());
  EXPECT_TRUE(live(seq->tasks[1]));
  EXPECT_TRUE(shown(btn(1) + "/Glow"));
  EXPECT_EQ(seq->taskState, States::Cotton);
  EXPECT_EQ(dialogue->position(), line + 1);
}

TEST_F(SurgeryTest, AnEmptyAnimationEndsTheTaskAtTheMomentOfApplying) {
  level(4, 0);
  drv.tap(btn(0));
  seq->AnimPlay();
  EXPECT_TRUE(seq->tasks[0].taskEnd);
  EXPECT_TRUE(seq->end);
  EXPECT_FALSE(shown("Canvas/Tool0"));
  h().frame();
  EXPECT_EQ(seq->taskNumber, 1);
}

TEST_F(SurgeryTest, TheBandageAtIndexThreeFinishesTheListAndCompletionRunsOnce) {
  level(5, 1);
  for (int i = 0; i < 3; ++i) {
    drv.tap(btn(i));
    seq->AnimPlay();
    ASSERT_TRUE(h().runUntil([&] { return seq->taskNumber == i + 1; }, 30)) << "task " << i;
  }
  const int line = dialogue->position();
  selectAndApply(3);
  EXPECT_EQ(seq->taskNumber, 5) << "the tasks after the bandage are never played";
  SceneObject& area = h().require("Canvas/Area3");
  EXPECT_TRUE(area.activeInHierarchy()) << "the dressing's area stays";
  EXPECT_FALSE(area.getComponent<engine::Image>()->enabled());
  EXPECT_FALSE(shown("Canvas/Anim3"));
  h().frames(5);
  EXPECT_TRUE(shown("Canvas/EndTest"));
  EXPECT_TRUE(shown("Canvas/Dressed"));
  EXPECT_FALSE(shown("Canvas/Tool4")) << "the last instrument is put away";
  EXPECT_EQ(dialogue->position(), line + 1) << "once, however many frames follow";
  EXPECT_FALSE(seq->end);
  // Left on by the rule (the level's data switches them off), and the last task never went live.
  EXPECT_TRUE(live(seq->tasks[3]));
  EXPECT_TRUE(shown(btn(3) + "/Glow"));
  EXPECT_TRUE(messageShown());
  EXPECT_FALSE(live(seq->tasks[4]));

  // The area's point entered again changes nothing.
  drv.moveTo({10, 10}, 1);
  drv.moveTo("Canvas/Area3/Point", 2);
  h().frames(3);
  EXPECT_EQ(seq->taskNumber, 5);
  EXPECT_EQ(dialogue->position(), line + 1);
  EXPECT_EQ(h().loggedCount("routine not started"), 0u);

  // The end test of a one-panel level brings up the end panel.
  seq->EndTest();
  EXPECT_FALSE(shown("Canvas/Panel"));
  EXPECT_TRUE(shown("Canvas/EndPanel"));
  EXPECT_EQ(apendix->currentPanel, 1);
  apendix->CheckNextPanel();
  EXPECT_EQ(apendix->currentPanel, 1) << "nothing past the end panel";
}

TEST_F(SurgeryTest, IndexesFromDataOutsideTheListsAreLoggedAndChangeNothing) {
  level(2);
  for (int bad : {2, -1, 99}) {
    seq->SelectedItem(bad);
    EXPECT_FALSE(shown("Canvas/Area0")) << bad;
  }
  EXPECT_GE(h().loggedCount("SceneManager1.medicEquipments"), 3u);
  EXPECT_FLOAT_EQ(seq->equipmentsTray->transform().anchoredPosition.x, 0);
  // An instrument list shorter than the tasks: the task still ends, nothing is read past the end.
  seq->medicEquipments.pop_back();
  seq->taskNumber = 1;
  seq->AnimPlay();
  h().seconds(0.2);
  EXPECT_TRUE(seq->tasks[1].taskEnd);

  // A task number from data outside the list: logged at start, and no step reads past the list.
  SceneManager1& bad = world().createObject("Bad", &canvas).addComponent<SceneManager1>();
  bad.tasks.resize(2);
  bad.taskNumber = -3;
  h().frame();
  EXPECT_TRUE(h().logged("taskNumber -3 is outside its 2 tasks"));
  bad.SelectedItem(0);
  bad.AnimPlay();
  bad.EndTask();
  h().frames(2);
  EXPECT_EQ(bad.taskNumber, -3);
}

TEST_F(SurgeryTest, InstanceLookupsFindTheLevelsMakeAnAllRefOrGiveNothing) {
  EXPECT_EQ(ApendixManager::Instance(), nullptr);
  EXPECT_EQ(h().find("AllRef"), nullptr) << "the phase lookup creates nothing";
  SceneManager1& made = SceneManager1::Instance();
  EXPECT_EQ(made.object().name(), "AllRef");
  EXPECT_TRUE(made.tasks.empty());
  EXPECT_EQ(&SceneManager1::Instance(), &made);
  made.EndTest();  // no phases: logged, skipped
  EXPECT_TRUE(h().logged("no ApendixManager"));
  world().destroy(&made.object());
  h().frame();
  level(1);
  EXPECT_EQ(&SceneManager1::Instance(), seq);
  EXPECT_EQ(ApendixManager::Instance(), apendix);
}

}  // namespace
}  // namespace surgerytest
