// Placing an instrument onto a drawn target, as a player meets it in the operations: a shard into
// the dish, a retractor into the cut, a pad onto its mark. Under Drag only a carry in one press
// places it (a tap on the instrument and a new press landing on the target place nothing); under
// Tap to place those two taps do. An instrument let go beside its target glides back, the message
// says where it goes and a slip is counted; let go far off it is a cancel. Under Steady hand the
// target reaches half again as far and an instrument let go in that reach snaps on. Dabs (ice,
// ointment) are presses of their own: a stroke across several spots takes none it did not press.
#include "IncisionLevelFixture.h"
#include "core/Constants.h"
#include "core/ControlScheme.h"
#include "core/Slips.h"
#include "engine/ui/UiSystem.h"
#include "surgery/CollisionDetaction.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/DragHandlerCardicArrest.h"
#include "surgery/GlassToBePlaced.h"
#include "surgery/ItemToBePlaced.h"
#include "surgery/ItemToBePlacedcardicArrest.h"
#include "surgery/SceneManager1.h"
#include "surgery/TriggerAfterHits.h"

namespace {

using engine::Vec2;

class PlacingTest : public IncisionLevelTest {
 protected:
  void useScheme(ControlScheme s) { UserPrefs::accelerometerFactor = static_cast<int>(s); }
  CutAndWoundManager& woundSeq() { return *h().require(p("Surgery")).getComponent<CutAndWoundManager>(); }
  void pickWhenLit(const std::string& tool) {
    ASSERT_TRUE(h().runUntil([&] { return glowing(tool); }, 60 * 3)) << tool;
    pick(tool);
  }

 public:
  // Each placement, brought to the moment its instrument is out.
  void armShards() {
    startOperation(2, "Level2");
    woundSeq().tasks[0].taskEnd = true;  // the sanitizer is played elsewhere
    h().frames(2);
    pickWhenLit("Forceps");
  }
  void legShards() {
    startOperation(6, "Level2 - Leg glass Surgery");
    pickWhenLit("Forceps");
  }
  void appendixRetractor() {
    startOperation(9, "Level4 Appemdix");
    cut();
    pickWhenLit("Retractor");
  }
  void arrestPads() {
    startOperation(8, "LevelCardicArrest");
    h().seconds(3);
    chargeTheDefibrillator();
    ASSERT_TRUE(shown(p("Phases/Pads")));
  }

  bool shardLaid() { return h().require(p("**/G1")).getComponent<GlassToBePlaced>()->isGlassInTray; }
  bool retractorIn() { return !shown(p("Surgery/Areas/Retract/Target")); }
  bool padOn() {
    return h().require(p("Phases/Pads/Chest/PadRight")).getComponent<ItemToBePlacedcardicArrest>()->item();
  }

 protected:
};

struct Placement {
  const char* name;
  void (PlacingTest::*toStep)();
  const char* from;    // where the instrument (or shard) lies
  const char* target;  // where it goes
  bool (PlacingTest::*placed)();
};

const Placement kPlacements[] = {
    {"ArmShard", &PlacingTest::armShards, "Surgery/Areas/Forceps/G1", "Surgery/Areas/Forceps/Dish",
     &PlacingTest::shardLaid},
    {"LegShard", &PlacingTest::legShards, "Surgery/Areas/Forceps/G1", "Surgery/Areas/Forceps/Dish",
     &PlacingTest::shardLaid},
    {"Retractor", &PlacingTest::appendixRetractor, "Instruments/Retractor", "Surgery/Areas/Retract/Target",
     &PlacingTest::retractorIn},
    {"Pad", &PlacingTest::arrestPads, "Phases/Pads/Tray/PadRight", "Phases/Pads/Chest/PadRight", &PlacingTest::padOn},
};

class Placements : public PlacingTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(Placements, UnderDragALandingPressPlacesNothingAndACarryDoes) {
  const Placement& row = GetParam();
  (this->*row.toStep)();
  const int slips = Slips::count();
  ui().tap(p(row.from));
  h().seconds(0.5);
  ui().tap(p(row.target));
  h().seconds(0.5);
  EXPECT_FALSE((this->*row.placed)()) << "a tap on the instrument, then a press landing on the target";

  ui().press(p(row.from));
  ui().moveTo(p(row.target), 12);
  ui().release();
  h().seconds(0.5);
  EXPECT_TRUE((this->*row.placed)()) << "carried there in one press";
  EXPECT_EQ(Slips::count(), slips) << "neither is a near miss";
}

TEST_P(Placements, UnderTapToPlaceTheInstrumentTappedThenTheTargetTappedPlacesIt) {
  useScheme(ControlScheme::TapToPlace);
  const Placement& row = GetParam();
  (this->*row.toStep)();
  ui().tap(p(row.from));
  h().seconds(0.5);
  ui().tap(p(row.target));
  h().seconds(0.5);
  EXPECT_TRUE((this->*row.placed)());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Placements, ::testing::ValuesIn(kPlacements),
                         [](const auto& row) { return std::string(row.param.name); });

// Under Tap to place a forceps operation and the arrest's pads finish by taps alone.
TEST_F(PlacingTest, GlassInTheArmFinishesByTapsAloneUnderTapToPlace) {
  useScheme(ControlScheme::TapToPlace);
  startOperation(2, "Level2");
  const auto tapEach = [&](const std::string& area, std::initializer_list<const char*> spots) {
    for (const char* spot : spots) {
      ui().tap(p("Surgery/Areas/" + area + "/" + spot));
      h().seconds(0.3);
    }
    h().seconds(1.5);
  };
  pickWhenLit("Sanitizer");
  tapEach("Sanitizer", {"P1", "P2", "P3", "P4"});
  pickWhenLit("Forceps");
  for (int i = 1; i <= 4; ++i) {
    ui().tap(p("Surgery/Areas/Forceps/G" + std::to_string(i)));
    h().seconds(0.2);
    ui().tap(p("Surgery/Areas/Forceps/Dish"));
    h().seconds(0.2);
  }
  h().seconds(1.5);
  pickWhenLit("Ointment");
  tapEach("Ointment", {"P1", "P2"});
  pickWhenLit("Bandage");
  tapEach("Bandage", {"Point"});
  ASSERT_TRUE(h().runUntil([&] { return shown("**/EndPanel/Finish"); }, 60 * 5));
  ui().tap("**/EndPanel/Finish");
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
  EXPECT_EQ(Slips::count(), 0);
}

TEST_F(PlacingTest, TheArrestsPadsGoOnByTapsUnderTapToPlaceAndATapPutsAPickedPadDown) {
  useScheme(ControlScheme::TapToPlace);
  arrestPads();
  auto& right = *h().require(p("Phases/Pads/Tray/PadRight")).getComponent<DragHandlerCardicArrest>();
  ui().tap(p("Phases/Pads/Tray/PadRight"));
  EXPECT_EQ(DragHandlerCardicArrest::picked.get(), &right);
  ui().tap(p("Phases/Pads/Tray/PadRight"));
  EXPECT_FALSE(DragHandlerCardicArrest::picked) << "tapped again, put down";
  ui().tap(p("Phases/Pads/Tray/PadRight"));
  ui().tap(p("Phases/Pads/Chest/PadLeft"));
  EXPECT_EQ(ItemToBePlacedcardicArrest::counter, 0) << "not its mark";
  ui().tap(p("Phases/Pads/Chest/PadRight"));
  ui().tap(p("Phases/Pads/Tray/PadLeft"));
  ui().tap(p("Phases/Pads/Chest/PadLeft"));
  h().seconds(0.5);
  EXPECT_EQ(ItemToBePlacedcardicArrest::counter, 2);
  ASSERT_TRUE(shown(p("Phases/Pads/Shock")));
  ui().tap(p("Phases/Pads/Shock"));
  ASSERT_TRUE(h().runUntil([&] { return shown("**/EndPanel/Finish"); }, 60 * 6));
  ui().tap("**/EndPanel/Finish");
  h().frame();
  EXPECT_EQ(state(), GameState::LEVELCOMPLETE);
}

// Two fingers make one gesture, and a press from before the instrument was offered carries nothing.
TEST_F(PlacingTest, ASecondFingerOrAPressFromBeforeTheOfferPlacesNothing) {
  arrestPads();
  ui().setPointerId(0);
  ui().press(p("Phases/Pads/Tray/PadLeft"));
  engine::testing::UiDriver second(h(), 1);
  second.drag(p("Phases/Pads/Tray/PadRight"), p("Phases/Pads/Chest/PadRight"));
  ui().release();
  h().seconds(0.5);
  EXPECT_FALSE(padOn()) << "the second finger's pad";
}

TEST_F(PlacingTest, AFingerDownBeforeTheForcepsWereOfferedTakesNoShard) {
  startOperation(2, "Level2");
  woundSeq().tasks[0].taskEnd = true;
  h().frames(2);
  ASSERT_TRUE(h().runUntil([&] { return glowing("Forceps"); }, 60 * 3));
  ui().setPointerId(0);
  ui().press(Vec2{40, 40});
  engine::testing::UiDriver second(h(), 1);
  second.tap(p("Surgery/Tray/Forceps"));
  h().seconds(0.7);
  ui().moveTo(p("Surgery/Areas/Forceps/G1"), 10);
  ui().moveTo(p("Surgery/Areas/Forceps/Dish"), 10);
  ui().release();
  h().seconds(0.5);
  EXPECT_FALSE(shardLaid());
  ui().press(p("Surgery/Areas/Forceps/G1"));
  ui().moveTo(p("Surgery/Areas/Forceps/Dish"), 12);
  ui().release();
  h().frames(2);
  EXPECT_TRUE(shardLaid()) << "a fresh press does";
}

// Where a let-go lands, as a fraction of the target's size from its centre.
Vec2 offTarget(const engine::SceneObject& target, float fx, float fy) {
  const engine::Rect r = engine::ui::screenRect(target);
  return r.center() + Vec2{r.w * fx, r.h * fy};
}

TEST_F(PlacingTest, APadLetGoBesideItsMarkGlidesBackSaysWhereAndCountsOneMiss) {
  arrestPads();
  engine::SceneObject& pad = h().require(p("Phases/Pads/Tray/PadRight"));
  engine::SceneObject& mark = h().require(p("Phases/Pads/Chest/PadRight"));
  const Vec2 home = ui().screenPoint(pad);
  const int slips = Slips::count();
  const int misses = heard("audio/not_that_one");

  ui().press(home);
  ui().moveTo(offTarget(mark, -1.1f, 0), 12);
  ui().release();
  h().frames(2);
  EXPECT_GT((ui().screenPoint(pad) - home).length(), 20.0f) << "it glides, it does not jump";
  h().seconds(0.5);
  EXPECT_NEAR(ui().screenPoint(pad).x, home.x, 1.0f);
  EXPECT_NEAR(ui().screenPoint(pad).y, home.y, 1.0f);
  EXPECT_EQ(Slips::count(), slips + 1);
  EXPECT_EQ(heard("audio/not_that_one"), misses + 1);
  EXPECT_EQ(message(), DragHandlerCardicArrest::kWhere);

  // Let go far off (back by the tray), it is a cancel: back home, no slip.
  ui().press(home);
  ui().moveTo(home + Vec2{-30, -200}, 8);
  ui().release();
  h().seconds(0.5);
  EXPECT_NEAR(ui().screenPoint(pad).x, home.x, 1.0f);
  EXPECT_EQ(Slips::count(), slips + 1);

  // Cut short by focus lost mid-carry: back home, no slip, and the carry after it still places.
  ui().press(home);
  ui().moveTo(offTarget(mark, -1.1f, 0), 8);
  ui().cancel();
  h().seconds(0.5);
  EXPECT_EQ(Slips::count(), slips + 1);
  ui().drag(p("Phases/Pads/Tray/PadRight"), p("Phases/Pads/Chest/PadRight"));
  h().seconds(0.5);
  EXPECT_TRUE(padOn());
}

TEST_F(PlacingTest, AShardLetGoBesideTheDishGlidesHomeSaysWhereAndCountsOneMiss) {
  armShards();
  engine::SceneObject& g1 = h().require(p("Surgery/Areas/Forceps/G1"));
  engine::SceneObject& dish = h().require(p("Surgery/Areas/Forceps/Dish"));
  const Vec2 home = ui().screenPoint(g1);
  const int slips = Slips::count();
  ui().press(home);
  ui().moveTo(offTarget(dish, 0, 1.2f), 12);
  ui().release();
  h().seconds(0.5);
  EXPECT_FALSE(shardLaid());
  EXPECT_NEAR(ui().screenPoint(g1).x, home.x, 1.0f);
  EXPECT_NEAR(ui().screenPoint(g1).y, home.y, 1.0f);
  EXPECT_EQ(Slips::count(), slips + 1);
  EXPECT_EQ(message(), GlassToBePlaced::kWhere);
}

TEST_F(PlacingTest, ARetractorLetGoBesideTheCutGlidesBackToItsSlotAndCountsOneMiss) {
  appendixRetractor();
  engine::SceneObject& target = h().require(p("Surgery/Areas/Retract/Target"));
  const int slips = Slips::count();
  const Vec2 rest = ui().screenPoint(p("Instruments/Retractor"));
  // Above the cut, kept clear of it on the way: the tips ride below and left of the finger.
  const Vec2 above = offTarget(target, 0, 1.5f);
  ui().press(rest);
  ui().moveTo(Vec2{rest.x, above.y}, 6);
  ui().moveTo(above, 12);
  ui().release();
  h().frames(2);
  EXPECT_GT((ui().screenPoint(p("Instruments/Retractor")) - rest).length(), 20.0f) << "it glides, it does not jump";
  h().seconds(0.5);
  EXPECT_FALSE(retractorIn());
  EXPECT_LT((ui().screenPoint(p("Instruments/Retractor")) - rest).length(), 2.0f) << "back at its slot";
  EXPECT_EQ(Slips::count(), slips + 1);
  EXPECT_EQ(message(), CollisionDetaction::whereFor("Retractor"));
}

// Let go just outside the drawn target: a near miss under Drag, snapped on under Steady hand and
// in Kids mode.
struct SnapCase {
  const char* name;
  ControlScheme scheme;
  GAME_MODE mode;
  bool snaps;
};

class SteadyHandSnap : public PlacingTest, public ::testing::WithParamInterface<SnapCase> {
 protected:
  void TearDown() override {
    Constants::GameMode = GAME_MODE::NORMAL;
    PlacingTest::TearDown();
  }
};

TEST_P(SteadyHandSnap, AnInstrumentLetGoJustOutsideItsTargetSnapsOnlyUnderSteadyTargets) {
  useScheme(GetParam().scheme);
  Constants::GameMode = GetParam().mode;
  arrestPads();
  engine::SceneObject& mark = h().require(p("Phases/Pads/Chest/PadRight"));
  const int slips = Slips::count();
  ui().press(p("Phases/Pads/Tray/PadRight"));
  ui().moveTo(offTarget(mark, 0.6f, 0), 12);  // beyond the drawn edge, within half again its size
  ui().release();
  h().seconds(0.5);
  EXPECT_EQ(padOn(), GetParam().snaps);
  EXPECT_EQ(Slips::count(), slips + (GetParam().snaps ? 0 : 1));
  if (GetParam().snaps) {
    const Vec2 centre = engine::ui::screenRect(mark).center();
    EXPECT_LT((ui().screenPoint(p("Phases/Pads/Chest/PadRight/PadRight")) - centre).length(), 2.0f) << "centred";
  }
}

INSTANTIATE_TEST_SUITE_P(Schemes, SteadyHandSnap,
                         ::testing::Values(SnapCase{"Drag", ControlScheme::Drag, GAME_MODE::NORMAL, false},
                                           SnapCase{"SteadyHand", ControlScheme::SteadyHand, GAME_MODE::NORMAL, true},
                                           SnapCase{"Kids", ControlScheme::Drag, GAME_MODE::KIDS, true}),
                         [](const auto& c) { return std::string(c.param.name); });

// The tourniquet's point on level 1: the same near miss and the same snap.
TEST_P(SteadyHandSnap, ATourniquetLetGoJustOutsideItsPointSnapsOnlyUnderSteadyTargets) {
  useScheme(GetParam().scheme);
  Constants::GameMode = GetParam().mode;
  startOperation(1, "Level1");
  pick("Tourniquet");
  auto& seq = *h().require(p("Surgery")).getComponent<SceneManager1>();
  engine::SceneObject& point = h().require(p("Surgery/Areas/Tourniquet/Point"));
  const Vec2 rest = ui().screenPoint(p("Instruments/Tourniquet"));
  const float side = rest.x < ui().screenPoint(point).x ? -1 : 1;  // come in from the tray's side
  const int slips = Slips::count();
  ui().press(rest);
  ui().moveTo(offTarget(point, 0.6f * side, 0), 12);
  ui().release();
  h().seconds(1.5);
  EXPECT_EQ(seq.taskNumber, GetParam().snaps ? 1 : 0);
  EXPECT_EQ(Slips::count(), slips + (GetParam().snaps ? 0 : 1));
  if (!GetParam().snaps) {
    EXPECT_LT((ui().screenPoint(p("Instruments/Tourniquet")) - rest).length(), 2.0f) << "back at its slot";
    EXPECT_EQ(message(), "Bring the tourniquet to the dashed circle.");
  }
}

// A dab just outside the drawn spot: nothing under Drag, a dab under steady targets.
TEST_P(SteadyHandSnap, AnOintmentDabJustOutsideItsPointCountsOnlyUnderSteadyTargets) {
  useScheme(GetParam().scheme);
  Constants::GameMode = GetParam().mode;
  armShards();
  woundSeq().tasks[1].taskEnd = true;
  h().frames(2);
  pickWhenLit("Ointment");
  ui().tap(offTarget(h().require(p("Surgery/Areas/Ointment/P1")), 0.6f, 0));
  h().frames(2);
  EXPECT_EQ(ItemToBePlaced::count, GetParam().snaps ? 1 : 0);
}

TEST_F(PlacingTest, AShardLetGoJustBesideTheDishSnapsInUnderSteadyHand) {
  useScheme(ControlScheme::SteadyHand);
  armShards();
  engine::SceneObject& dish = h().require(p("Surgery/Areas/Forceps/Dish"));
  engine::SceneObject& g1 = h().require(p("Surgery/Areas/Forceps/G1"));
  // From the side the shard lies on, so it never passes over the dish on the way.
  ui().press(ui().screenPoint(g1));
  ui().moveTo(offTarget(dish, -0.6f, 0), 12);
  ASSERT_FALSE(shardLaid());
  ui().release();
  h().seconds(0.5);
  EXPECT_TRUE(shardLaid());
}

// Dabs: the ice pack and the ointment each take a press of their own on every spot.
TEST_F(PlacingTest, AnIcePackStrokeAcrossThePatchesDabsNothingAndEachPressDabsOnce) {
  startOperation(4, "Level3");
  pickWhenLit("Ice");
  TriggerAfterHits& s1 = *h().require(p("Surgery/Areas/Ice/S1")).getComponent<TriggerAfterHits>();
  const int before = heard("audio/ice");
  ui().press(ui().screenPoint(p("Surgery/Areas/Ice/S1")) + Vec2{-200, 0});
  ui().moveTo(p("Surgery/Areas/Ice/S1"), 10);
  ui().moveTo(p("Surgery/Areas/Ice/S1"), 4);
  ui().release();
  h().frame();
  EXPECT_EQ(heard("audio/ice"), before) << "slid on, not pressed on";
  EXPECT_EQ(s1.totalHits, s1.noOfHits);

  // Pressed on S1 and dragged on: only S1 is dabbed.
  ui().press(p("Surgery/Areas/Ice/S1"));
  ui().moveTo(ui().screenPoint(p("Surgery/Areas/Ice/S1")) + Vec2{200, 0}, 10);
  ui().release();
  h().frame();
  EXPECT_EQ(heard("audio/ice"), before + 1);
  EXPECT_EQ(s1.totalHits, s1.noOfHits - 1);
  ui().tap(p("Surgery/Areas/Ice/S1"));
  h().frame();
  EXPECT_TRUE(s1.isDone) << "the second dab cools it";
}

TEST_F(PlacingTest, OintmentDraggedAcrossTheCutsTakesOnlyThePointPressedOn) {
  armShards();
  woundSeq().tasks[1].taskEnd = true;  // the shards are played elsewhere
  h().frames(2);
  pickWhenLit("Ointment");
  ui().press(p("Surgery/Areas/Ointment/P1"));
  ui().moveTo(p("Surgery/Areas/Ointment/P2"), 12);
  ui().release();
  h().frames(2);
  EXPECT_EQ(ItemToBePlaced::count, 1) << "the press on P1, not the stroke onto P2";
  ui().tap(p("Surgery/Areas/Ointment/P2"));
  h().seconds(1.5);
  EXPECT_TRUE(woundSeq().tasks[2].taskEnd);
}

}  // namespace
