// The incision as its parts see it: the cutting panel's steps and their fixed changes, the two
// sliders (forwards only, the paced cutting sound, the opening pictures, the organ out and the
// closing skipped in the scoliosis copy), the contact table in the right and a wrong step, and
// the drilling and screwing points sharing one counter.
#include "SurgeryFixture.h"
#include "core/ControlScheme.h"
#include "core/UserPrefs.h"
#include "surgery/CollisionDetaction.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/LoopFillingBar.h"
#include "surgery/ScalpelSlider.h"
#include "surgery/ScissorAnim.h"
#include "surgery/ScissorCutting.h"
#include "surgery/SliderHandler.h"

namespace surgerytest {
namespace {

using Step = CuttingPanelManager::States;

// Tests call panel() before anything else, since it fills cut and scalpel, and endAndAdvance()
// uses cut without a check. Both are plain pointers to components that live on the scene's Panel
// object, so the fixture does not free them.
class IncisionTest : public SurgeryTest {
 protected:
  // A cutting panel of `n` tasks on a root named `rootName`, each task with an instrument, a
  // target area and three working items, and the ScalpelSlider beside it with its two sliders.
  CuttingPanelManager& panel(int n, const std::string& rootName = "Level(Clone)") {
    // The level's own root, a canvas as a level template's is.
    SceneObject& root = world().createObject(rootName);
    root.addComponent<engine::Canvas>();
    SceneObject& host = world().createObject("Panel", &root);
    cut = &host.addComponent<CuttingPanelManager>();
    scalpel = &host.addComponent<ScalpelSlider>();
    SceneObject& talk = world().createObject("Dialogue", &root);
    dialogue = &talk.addComponent<DialogueSystem>();
    dialogue->dialogueText.reset(&world().createObject("Line", &talk).addComponent<engine::Text>());
    // Eight lines are more than the six tasks of the largest panel used here, so a step of the
    // dialogue per ended task does not run out of lines.
    for (int i = 0; i < 8; ++i) dialogue->dialogues.push_back("line " + std::to_string(i));
    cut->dialogue.reset(dialogue);
    SceneObject& tray = element("Tray", 1200, 360, &root, 100);
    cut->equipmentsTray.reset(&tray);
    for (int i = 0; i < n; ++i) {
      const std::string k = std::to_string(i);
      SceneObject& b = element("Btn" + k, 50, 640 - 90.0f * i, &tray, 70);
      auto& button = b.addComponent<engine::Button>();
      // Buttons start dead, so a button found live after setup was switched on by the panel
      // itself, for the current task.
      button.interactable = false;
      // The index is captured by value because the loop variable is gone by the time a tap runs
      // this listener.
      button.onClick.addListener([this, i] { cut->SelectedItem(i); });
      SceneObject& tool = element("Tool" + k, 100, 100, &root, 60);
      tool.setActive(false);
      SceneObject& area = element("Area" + k, 500, 360, &root, 300);
      area.setActive(false);
      TasksCutting t;
      t.taskbuton.reset(&button);
      t.taskPlacement.reset(&area);
      t.Message = "message " + k;
      // The items are numbered within their own task: ActiveItem(1) during task 1 shows Item1_1.
      // Valid indices are 0 to 2, which makes 7 a safe choice for the out-of-range case.
      for (int j = 0; j < 3; ++j) {
        SceneObject& it = element("Item" + k + "_" + std::to_string(j), 600, 300, &root, 50);
        it.setActive(false);
        t.taskItem.emplace_back(&it);
      }
      cut->tasks.push_back(std::move(t));
      // The tool list runs parallel to the task list, so both must grow together: button k brings
      // out Tool k and Area k.
      cut->medicEquipments.emplace_back(&tool);
    }
    SceneObject& inner = element("Inner", 640, 360, &root, 100);
    inner.setActive(false);
    cut->appendixCuttingPanel.reset(&inner);
    SceneObject& endTest = element("EndTest", 640, 600, &root);
    endTest.setActive(false);
    cut->endTestButton.reset(&endTest);
    // The sliders, 0..1 for the scalpel, 0..4 over four opening pictures.
    scalpel->SclaperSlider.reset(&slider("Scalpel", &root, 1));
    // This wiring lets a test play the finger with setValue() alone. The listener drops the new
    // value, so ChangeVal() gets no argument and has to find the position for itself.
    scalpel->SclaperSlider->onValueChanged.addListener([this](float) { scalpel->ChangeVal(); });
    scalpel->cutOpeningSlider.reset(&slider("Opening", &root, 4));
    scalpel->cutOpeningSlider->onValueChanged.addListener([this](float) { scalpel->CutOpening(); });
    scalpel->cutOpeningImage.reset(element("Wound", 640, 360, &root, 200).getComponent<engine::Image>());
    // Four pictures serve a range of 0 to 4 because the whole part of the value is the index: 2.7
    // shows open_2. The value 4 has no picture of its own; it is the end, where the organ
    // animation starts.
    for (int f = 0; f < 4; ++f) scalpel->cutOpeningSprites.push_back({"art/open_" + std::to_string(f)});
    for (int f = 0; f < 3; ++f) scalpel->appendixOutSprites.push_back({"art/out_" + std::to_string(f)});
    for (int f = 0; f < 3; ++f) scalpel->appendixCloseSprites.push_back({"art/close_" + std::to_string(f)});
    SceneObject& anim = element("Anim", 640, 360, &root, 200);
    anim.setActive(false);
    scalpel->animShow.reset(anim.getComponent<engine::Image>());
    SceneObject& closed = element("Closed", 640, 360, &root, 200);
    closed.setActive(false);
    scalpel->cutClosingImage.reset(closed.getComponent<engine::Image>());
    SceneObject& dots = element("Dots", 640, 360, &root, 200);
    scalpel->dotedLines.reset(&dots);
    SoundManager& sm = SoundManager::Instance();
    // The sound manager is shared, so it is given a source and a known cut sound here; the scalpel
    // test counts one-shots by that same path.
    sm.gamePlayEffectsSource.reset(&sm.object().addComponent<engine::AudioSource>());
    sm.cutSound = {"audio/scalpel_cut"};
    // One frame has to run before the panel is handed over: the first test expects Btn0 to be live
    // straight after this call.
    h().frame();
    return *cut;
  }
  engine::Slider& slider(const std::string& name, SceneObject* parent, float max) {
    SceneObject& s = element(name, 640, 200, parent, 400);
    auto& sl = s.addComponent<engine::Slider>();
    sl.maxValue = max;
    return sl;
  }
  // Passing true lets inactive objects be found as well, which the many checks for a hidden object
  // need. The path is fixed to the default root name, so a panel built under another name has to
  // be searched with require() directly.
  SceneObject& obj(const std::string& path) { return h().require("Level(Clone)/" + path, true); }
  // Ending a task and moving on are separate: taskNumber, the step and the dialogue are read only
  // after the frame that follows EndTask().
  void endAndAdvance() {
    cut->EndTask();
    h().frame();
  }
  // Something that touches the target, by name.
  // Retractors and rods are placed only by a carry: the contact comes with the finger down, in a
  // press begun off the target.
  void touch(CollisionDetaction& target, const std::string& name) {
    SceneObject& other = world().createObject(name, &canvas);
    drv.press(Vec2{5, 5});
    // The contact is delivered by calling the handler directly, so where the two objects lie does
    // not matter; the name of the other object and the state of the finger do.
    target.onContactBegin2D(other);
    drv.release();
  }

  CuttingPanelManager* cut = nullptr;
  ScalpelSlider* scalpel = nullptr;
};

// Five tasks go one past the named steps: the kind runs through Cutting, CuttOpening, Scissors and
// Stitching, then reaches 4 for the last task. The end-test button must stay hidden there, because
// completion depends on the number of tasks and not on the kind.
TEST_F(IncisionTest, TasksAdvanceOnePerFrameAndEnteringScissorsAndStitchingMakeTheirChanges) {
  panel(5);
  EXPECT_TRUE(cut->tasks[0].taskbuton->interactable);
  EXPECT_FALSE(cut->tasks[1].taskbuton->interactable);
  drv.tap("Level(Clone)/Tray/Btn1");
  EXPECT_FALSE(obj("Tool1").activeSelf()) << "a later button is dead";
  drv.tap("Level(Clone)/Tray/Btn0");
  EXPECT_TRUE(obj("Tool0").activeSelf());
  EXPECT_TRUE(obj("Area0").activeSelf());

  cut->ActiveItem(0);  // the scalpel reached its target: its slider takes over
  EXPECT_FALSE(obj("Tool0").activeSelf());
  EXPECT_TRUE(obj("Item0_0").activeSelf());
  cut->ActiveItem(7);  // a working item past the list is logged, not used
  EXPECT_TRUE(h().logged("taskItem"));

  // The position is compared with a saved one, so the check holds wherever the dialogue stood
  // after setup.
  const int line = dialogue->position();
  endAndAdvance();
  EXPECT_EQ(cut->taskNumber, 1);
  EXPECT_EQ(cut->taskState, Step::CuttOpening);
  EXPECT_EQ(dialogue->position(), line + 1);
  EXPECT_TRUE(cut->tasks[1].taskbuton->interactable);
  EXPECT_FALSE(cut->tasks[0].taskbuton->interactable);

  cut->ActiveItem(1);
  EXPECT_TRUE(obj("Item1_1").activeSelf());
  endAndAdvance();
  EXPECT_EQ(cut->taskState, Step::Scissors);
  EXPECT_TRUE(obj("Inner").activeSelf());
  // Both items were left on by the ActiveItem() calls of the first two tasks. Entering Scissors
  // clears them together, not each at the end of its own task.
  EXPECT_FALSE(obj("Item0_0").activeSelf());
  EXPECT_FALSE(obj("Item1_1").activeSelf());

  drv.tap("Level(Clone)/Tray/Btn2");
  EXPECT_TRUE(obj("Area2").activeSelf());
  endAndAdvance();
  EXPECT_EQ(cut->taskState, Step::Stitching);
  EXPECT_FALSE(obj("Area2").activeSelf()) << "the previous target goes";
  EXPECT_TRUE(obj("Anim").activeSelf()) << "the closing plays";
  // This leaves time for the three closing pictures; the animation object then gives way to the
  // still picture of the closed wound.
  h().seconds(0.2);
  EXPECT_FALSE(obj("Anim").activeSelf());
  EXPECT_TRUE(obj("Closed").activeSelf());

  endAndAdvance();
  EXPECT_EQ(static_cast<int>(cut->taskState), 4) << "the kind counts on past Stitching";
  EXPECT_FALSE(obj("EndTest").activeSelf());
  endAndAdvance();
  h().frame();  // the last advance, then completion on the frame after
  EXPECT_TRUE(obj("EndTest").activeSelf());
  const int atEnd = dialogue->position();
  h().frames(3);
  cut->EndTask();  // after the last task: nothing
  h().frames(2);
  EXPECT_EQ(dialogue->position(), atEnd) << "completion happens once";
}

// With two tasks the count reaches its end at the very point where a longer panel would enter
// Scissors. So the inner view stays hidden, and the working items that Scissors would clear stay
// on.
TEST_F(IncisionTest, ATwoTaskPanelCompletesWithoutTheScissorsChanges) {
  panel(2);
  cut->ActiveItem(0);
  endAndAdvance();
  cut->ActiveItem(1);
  endAndAdvance();
  h().frame();
  EXPECT_TRUE(obj("EndTest").activeSelf());
  EXPECT_FALSE(obj("Inner").activeSelf());
  EXPECT_TRUE(obj("Item0_0").activeSelf());
  EXPECT_TRUE(obj("Item1_1").activeSelf());
}

TEST_F(IncisionTest, TheScalpelGoesForwardsOnlyWithTheSoundPacedAndItsEndEndsTheCut) {
  panel(4);
  engine::Slider& s = *scalpel->SclaperSlider;
  // The three moves happen with no frame between them, so no time passes and only the first may
  // sound. The wait of 0.7 s further down is longer than the pause, which is why 0.5 sounds again.
  s.setValue(0.2f);
  s.setValue(0.3f);
  s.setValue(0.4f);
  EXPECT_EQ(oneShots("audio/scalpel_cut"), 1) << "fast moves sound once per pause";
  s.setValue(0.1f);
  EXPECT_FLOAT_EQ(s.value(), 0.4f) << "moved back, it stays";
  EXPECT_EQ(oneShots("audio/scalpel_cut"), 1);
  h().seconds(0.7);
  s.setValue(0.5f);
  EXPECT_EQ(oneShots("audio/scalpel_cut"), 2) << "after the pause it sounds again";
  EXPECT_FALSE(cut->tasks[0].taskEnd);
  s.setValue(1.0f);
  EXPECT_TRUE(cut->tasks[0].taskEnd);
  EXPECT_FALSE(obj("Dots").activeSelf());
  EXPECT_FALSE(obj("Scalpel").activeSelf());
}

TEST_F(IncisionTest, AOneJumpCutEndsTheTaskAtOnce) {
  panel(4);
  // The value goes from 0 to 1 in a single change, so the end has to be recognised from the value
  // reached, without relying on earlier moves.
  scalpel->SclaperSlider->setValue(1.0f);
  EXPECT_TRUE(cut->tasks[0].taskEnd);
  EXPECT_FALSE(obj("Scalpel").activeSelf());
}

TEST_F(IncisionTest, TheOpeningPicksItsPictureByTheWholePartAndItsEndBringsTheOrganOutOnce) {
  panel(4);
  // The opening is the second task. It has to be current before its slider is played, since the
  // slider's end finishes whichever task is current.
  endAndAdvance();
  engine::Slider& s = *scalpel->cutOpeningSlider;
  s.setValue(2.7f);
  EXPECT_EQ(scalpel->cutOpeningImage->sprite.path, "art/open_2");
  // A value of 1.5 would pick open_1; because the slider is put back to 2.7, the picture stays at
  // open_2.
  s.setValue(1.5f);
  EXPECT_FLOAT_EQ(s.value(), 2.7f);
  EXPECT_EQ(scalpel->cutOpeningImage->sprite.path, "art/open_2");
  // Too short a picture list for the range: the bad index is logged, the picture kept.
  scalpel->cutOpeningSprites.resize(3);
  // The whole part of 3.2 is 3, while the shortened list holds only 0 to 2.
  s.setValue(3.2f);
  EXPECT_TRUE(h().logged("cutOpeningSprites"));
  EXPECT_EQ(scalpel->cutOpeningImage->sprite.path, "art/open_2");

  s.setValue(4.0f);
  EXPECT_TRUE(obj("Anim").activeSelf());
  EXPECT_EQ(scalpel->animShow->sprite.path, "art/out_0");
  EXPECT_FALSE(cut->tasks[1].taskEnd) << "the task ends with the animation";
  // A second call while the organ animation is running must not start another one, whose end would
  // finish task 2 as well. The five extra frames after the advance give such a second ending time
  // to show.
  scalpel->CutOpening();  // at the end again
  ASSERT_TRUE(h().runUntil([&] { return cut->taskNumber == 2; }, 20));
  h().frames(5);
  EXPECT_FALSE(cut->tasks[2].taskEnd) << "the opening ends one task, not the next";
}

TEST_F(IncisionTest, TheScoliosisCopyKeepsItsIncisionOpenAtStitching) {
  panel(4, "RealScoliosis(Clone)");
  scalpel->AppendixClose();
  // The wait is longer than the 0.2 s in which an ordinary panel has already shown its closed
  // picture, so a closing that did start would be seen here.
  h().seconds(0.3);
  EXPECT_FALSE(h().require("RealScoliosis(Clone)/Closed", true).activeSelf());
  EXPECT_FALSE(h().require("RealScoliosis(Clone)/Anim", true).activeSelf());
}

TEST_F(IncisionTest, EachContactActsInItsOwnStepOnly) {
  struct Row {
    const char* name;
    Step step;
    bool acts;
  };
  // Names are matched exactly, case included: "scalpel" and "Scalpel1" do nothing where "Scalpel"
  // acts. The numbered retractor and rod are names of their own, and Rod1 acts in Cutting while
  // Rod acts in Stitching.
  const Row rows[] = {
      {"Scalpel", Step::Cutting, true},        {"Scalpel", Step::CuttOpening, false},
      {"Retractor", Step::CuttOpening, true},  {"Retractor", Step::Cutting, false},
      {"Retractor1", Step::CuttOpening, true}, {"Retractor1", Step::Scissors, false},
      {"Drill", Step::Scissors, true},         {"Drill", Step::Stitching, false},
      {"Rod", Step::Stitching, true},          {"Rod1", Step::Cutting, true},
      {"Screw", Step::Cutting, true},          {"Scissors", Step::Cutting, false},
      {"scalpel", Step::Cutting, false},       {"Scalpel1", Step::Cutting, false},
  };
  panel(6);
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " in step " + std::to_string(static_cast<int>(r.step)));
    // Each row gets a fresh target, because a contact that acts switches its target off.
    SceneObject& target = element("Target", 640, 360, nullptr, 100);
    auto& hit = target.addComponent<CollisionDetaction>();
    SceneObject& hint = element("Hint", 640, 360, nullptr, 10);
    hit.Tutorial.reset(&hint);
    SceneObject& holes = element("Hole", 640, 360, nullptr, 10);
    holes.setActive(false);
    hit.drillButtons.emplace_back(&holes);
    hit.screwButtons.emplace_back(&holes);
    // The step is set directly, without advancing, so a row tests only the contact and none of the
    // changes that entering a step makes.
    cut->taskState = r.step;
    touch(hit, r.name);
    EXPECT_FALSE(hint.activeSelf()) << "every contact hides the hint";
    EXPECT_TRUE(h().logged(r.name));
    EXPECT_EQ(target.activeSelf(), !r.acts);
    EXPECT_TRUE(target.getComponent<engine::Image>()->enabled()) << "only the scissors switch the image off";
    world().destroy(&target);
    world().destroy(&hint);
    world().destroy(&holes);
    h().frame();
  }
}

TEST_F(IncisionTest, TheScissorsCutTheOrganFreeOnceAndThenEndTheirTask) {
  panel(4);
  endAndAdvance();
  endAndAdvance();
  // The target needs a parent of its own here: when the cut is finished it is the parent view that
  // is switched off.
  SceneObject& view = element("View", 640, 360, nullptr, 400);
  SceneObject& target = element("Target", 100, 100, &view, 100);
  auto& hit = target.addComponent<CollisionDetaction>();
  hit.apendixShow.reset(element("Organ", 100, 100, &view, 100).getComponent<engine::Image>());
  hit.appendixCuttingSprites = {{"art/a1"}, {"art/a2"}};
  touch(hit, "Scissors");
  // During the cutting frames only the target's image is hidden. The object itself stays active
  // until its view goes at the end.
  EXPECT_TRUE(target.activeSelf());
  EXPECT_FALSE(target.getComponent<engine::Image>()->enabled());
  EXPECT_EQ(hit.apendixShow->sprite.path, "art/a1");
  touch(hit, "Scissors");  // brought again before the frames end
  ASSERT_TRUE(h().runUntil([&] { return cut->taskNumber == 3; }, 90));
  EXPECT_FALSE(view.activeSelf());
  h().seconds(1.5);
  // If the second contact had started its own run, that run would end the stitching task too.
  EXPECT_FALSE(cut->tasks[3].taskEnd);
}

// Six drilling points on the panel's inner view, each a button with its hole as first child,
// worked by taps under Tap to place (the hold itself is played in the level 5 tests).
class PointsTest : public IncisionTest {
 protected:
  std::vector<ScissorCutting*> points(const std::string& kind) {
    UserPrefs::accelerometerFactor = static_cast<int>(ControlScheme::TapToPlace);
    std::vector<ScissorCutting*> out;
    SceneObject& drill = element("Drill", 50, 50, nullptr, 40);
    SceneObject& screwes = element("Screwes", 50, 50, nullptr, 40);
    screwes.setActive(false);
    SceneObject& stitch = element("Stitch", 50, 50, nullptr, 40);
    stitch.setActive(false);
    SceneObject& back = element("Back", 640, 360, nullptr, 300);
    SceneObject& anim = element("DrillAnim", 640, 360, nullptr, 300);
    for (int i = 0; i < 6; ++i) {
      // Above the panel's sliders, which would take the taps.
      SceneObject& p = element(kind + std::to_string(i), 100 + 80.0f * i, 640, nullptr, 60);
      auto& button = p.addComponent<engine::Button>();
      element("Done", 30, 30, &p, 60).setActive(false);
      auto& sc = p.addComponent<ScissorCutting>();
      // Capturing sc by reference is sound after the loop pass ends, because sc is itself a
      // reference and the lambda refers to the component, not to a local. Points of kind "Cut" get
      // no listener; their test calls Cut() directly.
      if (kind == "Hole") button.onClick.addListener([&sc] { sc.Drill(); });
      if (kind == "Screw") button.onClick.addListener([&sc] { sc.Screw(); });
      sc.drill.reset(&drill);
      // Drill and screw point to the same object, so the tests look for a single tool,
      // Canvas/Drill, to be put away.
      sc.screw.reset(&drill);
      sc.screwes.reset(&screwes);
      sc.stitchArea.reset(&stitch);
      sc.backImage.reset(back.getComponent<engine::Image>());
      sc.animShow.reset(anim.getComponent<engine::Image>());
      sc.animShowScrew.reset(anim.getComponent<engine::Image>());
      sc.drillSprites = sc.screwSprites = sc.backCloseSprites = {{"art/f0"}, {"art/f1"}};
      out.push_back(&sc);
    }
    return out;
  }
};

TEST_F(PointsTest, TheFifthHoleLeavesTheTaskOpenAndTheSixthEndsItEvenWhenPressedTogether) {
  panel(6);
  endAndAdvance();
  endAndAdvance();  // the drilling task
  auto holes = points("Hole");
  drv.tap("Canvas/Hole0");
  drv.tap("Canvas/Hole0");  // pressed again while drilling: not a second hole
  for (int i = 1; i < 5; ++i) drv.tap("Canvas/Hole" + std::to_string(i));
  // The count goes up at the press, not when the drilling frames end: six taps on five points
  // already give 5, with the repeated tap on Hole0 left out.
  EXPECT_EQ(ScissorCutting::count, 5);
  h().seconds(0.3);
  EXPECT_FALSE(cut->tasks[2].taskEnd);
  EXPECT_EQ(h().find("Canvas/Hole0"), nullptr) << "a drilled point goes";
  drv.tap("Canvas/Hole5");
  h().seconds(0.3);
  EXPECT_TRUE(cut->tasks[2].taskEnd);
  // The counter is static and shared with the screws, so it must be back at 0 or the screws would
  // start from 6.
  EXPECT_EQ(ScissorCutting::count, 0);
  EXPECT_TRUE(h().require("Canvas/Screwes").activeSelf());
  EXPECT_FALSE(h().require("Canvas/Drill", true).activeSelf());
}

TEST_F(PointsTest, TheSixthScrewClosesTheBackAndTakesTheLooseRodsAway) {
  panel(6);
  for (const char* rod : {"rod1", "rod2"}) element(rod, 400, 400, nullptr, 40);
  auto screws = points("Screw");
  // The panel was not advanced, so the sixth screw ends task 0: the points finish the current
  // task, whatever its index.
  for (int i = 0; i < 6; ++i) drv.tap("Canvas/Screw" + std::to_string(i));
  h().frame();
  EXPECT_EQ(h().find("rod1"), nullptr);
  EXPECT_EQ(h().find("rod2"), nullptr);
  EXPECT_FALSE(cut->tasks[0].taskEnd) << "the closing frames play first";
  h().seconds(0.2);
  EXPECT_TRUE(cut->tasks[0].taskEnd);
  EXPECT_TRUE(h().require("Canvas/Stitch").activeSelf());
  EXPECT_FALSE(h().require("Canvas/Back", true).activeSelf());
  EXPECT_EQ(h().find("Canvas/Screw5"), nullptr);
}

TEST_F(PointsTest, ThreeCutsEndTheTaskAndLeaveTheCounterForSixHoles) {
  panel(6);
  auto cuts = points("Cut");
  cuts[0]->appendixImage.reset(h().require("Canvas/Back").getComponent<engine::Image>());
  cuts[0]->Cut({"art/c1"});
  cuts[0]->Cut({"art/c2"});
  EXPECT_FALSE(cut->tasks[0].taskEnd);
  cuts[0]->Cut({"art/c3"});
  EXPECT_TRUE(cut->tasks[0].taskEnd);
  // A leftover 3 would make the third hole drilled afterwards count as the sixth and end the
  // drilling early.
  EXPECT_EQ(ScissorCutting::count, 0);
  EXPECT_EQ(cuts[0]->appendixImage->sprite.path, "art/c3");
}

TEST_F(IncisionTest, SmallPartsSliderEventFillingBarAndScissorPicture) {
  panel(2);
  // A slider handler fires once at its end and goes.
  engine::Slider& s = slider("Stitch", &canvas, 1);
  auto& handler = s.object().addComponent<SliderHandler>();
  handler.slider.reset(&s);
  int fired = 0;
  handler.eventtoCall.addListener([&] { ++fired; });
  s.onValueChanged.addListener([&](float) { handler.SliderEvent(); });
  s.setValue(0.5f);
  EXPECT_EQ(fired, 0);
  s.setValue(1.0f);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(s.object().activeSelf());
  EXPECT_TRUE(h().logged("Slider Event"));

  // A bar at 0.5 per second is full after 2 s and starts again.
  SceneObject& barObj = element("Bar", 100, 100);
  barObj.getComponent<engine::Image>()->fillAmount = 0;
  barObj.addComponent<LoopFillingBar>().Animation_Rate = 0.5f;
  h().seconds(1.0);
  EXPECT_NEAR(barObj.getComponent<engine::Image>()->fillAmount, 0.5f, 0.02f);
  // In all 2.05 s have passed, and 2.05 times 0.5 is 1.025, just over a full bar, so the fill must
  // have dropped back to near zero.
  h().seconds(1.05);
  EXPECT_LT(barObj.getComponent<engine::Image>()->fillAmount, 0.1f);

  // The scissors picture opens after 1 s, closes half a second later; disabled, it goes.
  SceneObject& sc = element("Snip", 100, 100);
  sc.addComponent<ScissorAnim>().DownSprite = {{"art/open"}, {"art/closed"}};
  // The waits land just past each change: 1.1 s is after the opening at 1 s, and 1.6 s is after
  // the closing at 1.5 s.
  h().seconds(1.1);
  EXPECT_EQ(sc.getComponent<engine::Image>()->sprite.path, "art/open");
  h().seconds(0.5);
  EXPECT_EQ(sc.getComponent<engine::Image>()->sprite.path, "art/closed");
  sc.setActive(false);
  h().frame();
  EXPECT_EQ(h().find("Canvas/Snip"), nullptr);
}

}  // namespace
}  // namespace surgerytest
