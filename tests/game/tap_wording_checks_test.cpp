// `--validate` keeps the Tap to place wordings complete: a shown text naming a drag-only gesture
// without a wording is named with its file and JSON path, an entry nothing shows any more is named
// as stale, and a Tap to place wording that still asks for a drag is refused. Taps, presses and
// dabs are asked alike by every scheme and raise nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/TapWordings.h"
#include "engine/data/Resources.h"
#include "game/TapWordingChecks.h"
#include "tests/game/GameFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(TapWordingGestures, DragOnlyGesturesAreNamedAndTapsPressesAndDabsAreNot) {
  const struct {
    const char* text;
    const char* gesture;
  } cases[] = {
      {"Wipe the cotton along the cut, spot by spot.", "wipe"},
      {"Sweep the bandage over the stitches.", "sweep"},
      {"Neat stitches! Last one: the bandage, swept over the wound.", "swept"},
      {"Draw the needle across the cut at each point.", "draw"},
      {"Bring the drill over, then hold each spot till its ring fills.", "bring"},
      {"Charging! Push the energy lever all the way up.", "push"},
      {"DRAG each pad onto its mark.", "drag"},
      {"Take the syringe to the marked spot beside the cut.", "take ... to"},
      {"Tap the scalpel in the tray and take it to the dotted line.", "take ... to"},
      {"Take the needle and stitch the cut closed.", ""},  // taken from the tray, then stitched
      {"Tap each flake of dead skin with the laser.", ""},
      {"Tap the glowing instrument to pick it up.", ""},
      {"Press the three switches, left to right.", ""},
      {"Dab ointment on every marked spot.", ""},
      {"Everyone clear! Tap SHOCK.", ""},
      {"Not that one. Take the scissors: its slot is glowing.", ""},
      {"Now a screw in every hole to hold it.", ""},  // the screw holds, not the finger
      {"Take your time and follow the steps one by one.", ""},
      {"The drawer is running out of gauze.", ""},  // words that only begin like a verb
  };
  for (const auto& c : cases) EXPECT_EQ(tapwordings::dragGesture(c.text), c.gesture) << c.text;
}

bool has(const std::vector<std::string>& problems, const std::string& part) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(part) != std::string::npos; });
}

TEST(TapWordingChecks, AMissingAStaleAndAStillDraggingWordingAreNamedWhereTheyAre) {
  TempDir dir;
  const fs::path root = dir.path();
  fs::create_directories(root / "Levels");
  std::ofstream(root / "tap_wordings.json") << R"({"wordings": {
    "Drag each pad onto its mark.": "Tap each pad, then its mark.",
    "Slide the old lever.": "Tap the old lever's end.",
    "Run the needle along the cut.": "Slide the needle to each point."
  }})";
  std::ofstream(root / "Levels/Case.json") << R"({"name": "Case", "components": [
    {"type": "DialogueSystem", "dialogues": ["Tap the tray.", "Drag each pad onto its mark.", "Run the needle along the cut."]}],
    "children": [{"name": "Tasks", "components": [{"type": "CutAndWoundManager", "tasks": [
      {"Message": "Tap each flake."}, {"Message": "Wipe the spot clean."}]}]}]})";
  engine::Resources res(root);
  const std::vector<std::string> problems = checkTapWordings(res);
  EXPECT_TRUE(has(problems,
                  "Levels/Case.json: /children/0/components/0/tasks/1/Message: \"Wipe the spot clean.\" says \"wipe\""))
      << testing::PrintToString(problems);
  EXPECT_TRUE(has(problems, "/wordings/Slide the old lever.: stale")) << testing::PrintToString(problems);
  EXPECT_TRUE(has(problems, "/wordings/Run the needle along the cut.: the Tap to place wording still says \"slide\""));
  EXPECT_TRUE(has(problems, "surgery/ScalpelSlider (kSteadyMessage)")) << "the code's own messages need wordings too";
  EXPECT_FALSE(has(problems, "Tap each flake.")) << "a tap needs no other wording";
  EXPECT_FALSE(has(problems, "Drag each pad onto its mark.\" says")) << "worded in the table";
}

}  // namespace
