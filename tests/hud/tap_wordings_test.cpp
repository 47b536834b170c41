// What the message box and the nurse say follows the control scheme in play: under Tap to place a
// text the wordings table holds reads its Tap to place wording; under Drag and Steady hand (and
// Kids, which plays Steady hand) it reads as written. A scheme changed while a text is up (the
// pause screen) rewords it on the next frame.
#include "HudFixture.h"
#include "core/Constants.h"
#include "core/ControlScheme.h"
#include "core/TapWordings.h"
#include "core/UserPrefs.h"
#include "hud/DialogueSystem.h"
#include "hud/MessageBox.h"

namespace {

constexpr const char* kMessage = "Wipe the cotton along the cut, spot by spot.";
constexpr const char* kLine = "Nice and clean. Take the needle and run it along the cut to close it.";
constexpr const char* kPlain = "Tap each flake of dead skin with the laser.";  // the same in every scheme

class TapWordingsTest : public HudTest {
 protected:
  void SetUp() override {
    part("MessageBox");
    dialogue_ = part("Dialogue").getComponent<DialogueSystem>();
    dialogue_->dialogues = {kLine, "Lovely work."};
    h().frame();
    ASSERT_TRUE(tapwordings::lookup(kMessage) && tapwordings::lookup(kLine)) << "the shipped table words both";
  }
  static void play(ControlScheme s, GAME_MODE mode = GAME_MODE::NORMAL) {
    UserPrefs::accelerometerFactor = static_cast<int>(s);
    Constants::GameMode = mode;
  }
  std::string boxText() { return MessageBox::get()->text->text; }
  std::string lineText() { return dialogue_->dialogueText->text; }
  DialogueSystem* dialogue_ = nullptr;
};

TEST_F(TapWordingsTest, MessagesAndNurseLinesReadAsTheSchemeInPlayWordsThem) {
  const struct {
    ControlScheme scheme;
    GAME_MODE mode;
    bool tapWording;
  } cases[] = {
      {ControlScheme::TapToPlace, GAME_MODE::NORMAL, true},  {ControlScheme::Drag, GAME_MODE::NORMAL, false},
      {ControlScheme::SteadyHand, GAME_MODE::NORMAL, false}, {ControlScheme::Drag, GAME_MODE::KIDS, false},
      {ControlScheme::TapToPlace, GAME_MODE::KIDS, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(controlscheme::label(c.scheme)) + (c.mode == GAME_MODE::KIDS ? " in Kids" : ""));
    play(c.scheme, c.mode);
    MessageBox::get()->ShowMessage(kMessage);
    dialogue_->start();  // the panel shows its line afresh
    EXPECT_EQ(boxText(), c.tapWording ? *tapwordings::lookup(kMessage) : kMessage);
    EXPECT_EQ(lineText(), c.tapWording ? *tapwordings::lookup(kLine) : kLine);
    MessageBox::get()->ShowMessage(kPlain);
    EXPECT_EQ(boxText(), kPlain) << "a text without a wording reads as written";
  }
}

TEST_F(TapWordingsTest, ASchemeChangedWhileATextIsUpRewordsItOnTheNextFrame) {
  play(ControlScheme::Drag);
  MessageBox::get()->ShowMessage(kMessage);
  h().frame();
  ASSERT_EQ(boxText(), kMessage);
  ASSERT_EQ(lineText(), kLine);
  play(ControlScheme::TapToPlace);
  h().frame();
  EXPECT_EQ(boxText(), *tapwordings::lookup(kMessage));
  EXPECT_EQ(lineText(), *tapwordings::lookup(kLine));
  play(ControlScheme::SteadyHand);
  h().frame();
  EXPECT_EQ(boxText(), kMessage);
  EXPECT_EQ(lineText(), kLine);
}

}  // namespace
