// Another tray slot tapped while the glowing slot's instrument is already out (in the hand, or at
// work on the patient): the player has the right instrument and is looking for the next step, so
// the slot shakes, no slip is counted and the message box gives the running task's message, in the
// words of the scheme in play. Once that task is over, a wrong slot is a slip again.
#include "IncisionLevelFixture.h"
#include "core/ControlScheme.h"
#include "core/Slips.h"

namespace {

struct OutCase {
  const char* name;
  int level;
  const char* root;
  const char* picked;    // the glowing slot, tapped first
  const char* placedOn;  // where the instrument is then taken, or null: it stays in the hand
  const char* wrong;     // the other slot tapped
  ControlScheme scheme;
  const char* expected;
};

const OutCase kOut[] = {
    {"TourniquetInTheHand", 1, "Level1", "Tourniquet", nullptr, "Cotton", ControlScheme::Drag,
     "Drag the tourniquet onto the thigh, above the cut."},
    {"SanitizerInTheHand", 2, "Level2", "Sanitizer", nullptr, "Forceps", ControlScheme::Drag,
     "Sweep the sanitizer slowly over each marked spot."},
    {"ScalpelOnTheLine", 9, "Level4 Appemdix", "Scalpel", "Surgery/Areas/Scalpel/Target", "Retractor",
     ControlScheme::Drag, "Take the scalpel to the dotted line's start and slide it along."},
    {"ScalpelOnTheLineUnderTaps", 10, "LevelKidney", "Scalpel", "Surgery/Areas/Scalpel/Target", "Retractor",
     ControlScheme::TapToPlace, "Tap the dotted line's start, then its end, to make the cut."},
};

class InstrumentOut : public IncisionLevelTest, public ::testing::WithParamInterface<OutCase> {};

TEST_P(InstrumentOut, AnotherSlotSaysWhatToDoWithItAndCountsNoSlip) {
  const OutCase& c = GetParam();
  UserPrefs::accelerometerFactor = static_cast<int>(c.scheme);
  startOperation(c.level, c.root);
  ASSERT_TRUE(h().runUntil([&] { return glowing(c.picked); }, 60 * 3));
  pick(c.picked);
  if (c.placedOn) take(c.picked, c.placedOn);
  const std::string wrong = p(std::string("Surgery/Tray/") + c.wrong);
  const float rest = h().require(wrong).transform().anchoredPosition.x;
  const int slips = Slips::count();
  MessageBox::get()->HideMessage();  // put away, as a nurse line or a pause leaves it

  ui().tap(wrong);
  EXPECT_EQ(message(), c.expected);
  EXPECT_EQ(Slips::count(), slips);
  h().frames(4);
  EXPECT_NE(h().require(wrong).transform().anchoredPosition.x, rest) << "the slot still shakes";
  EXPECT_TRUE(glowing(c.picked));
}

INSTANTIATE_TEST_SUITE_P(EverySequencer, InstrumentOut, ::testing::ValuesIn(kOut),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(IncisionLevelTest, AfterTheScalpelsTaskAWrongSlotNamesTheNextGlowingOneAndIsASlip) {
  startOperation(9, "Level4 Appemdix");
  cut();
  ASSERT_TRUE(glowing("Retractor"));
  const int slips = Slips::count();
  ui().tap(p("Surgery/Tray/Scissors"));
  EXPECT_EQ(message(), "Not that one. Take the retractor: its slot is glowing.");
  EXPECT_EQ(Slips::count(), slips + 1);
}

}  // namespace
