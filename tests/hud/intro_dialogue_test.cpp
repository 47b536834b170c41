// The level intro (typing with its sound, the picture glides, the start button that shows the
// timer display), the dialogue panel's steps and slides, the message box and the task list.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "HudFixture.h"
#include "core/LevelManager.h"
#include "core/LevelTable.h"
#include "core/UserPrefs.h"
#include "engine/ui/Image.h"
#include "hud/DescriptionScreen.h"
#include "hud/DialogueSystem.h"
#include "hud/MessageBox.h"
#include "hud/TextGetter.h"
#include "surgery/CutAndWoundManager.h"

namespace {

// A copy made from a template carries "(Clone)" after the template's name, and paths have to
// include it.
constexpr const char* kIntro = "Canvas/Intro(Clone)";

class IntroTest : public HudTest {
 protected:
  // Sets up a copy whose first frame has not run, so the text and delays are in place before
  // typing begins. A text of n characters is finished after about 0.1 + 0.05 * n seconds.
  DescriptionScreen& intro(const std::string& description) {
    engine::SceneObject& o = part("Intro");
    auto* d = o.getComponent<DescriptionScreen>();
    d->TextToAnimate = description;
    d->startDelay = 0.1f;
    d->AnimDelay = 0.05f;
    return *d;
  }
  // Reads the text even when the intro is hidden, because the fixture's text() also finds inactive
  // objects.
  std::string typed() { return text(std::string(kIntro) + "/Case/Text"); }
  int typingSounds() { return oneShots("audio/typing_blip"); }
};

TEST_F(IntroTest, TypesEachCharacterWithItsSoundAndTheLineBreakAsOne) {
  // The string holds a backslash and the letter n, two characters that the screen turns into one
  // line break. That gives 5 + 1 + 5 = 11 typing steps.
  intro("Hello\\nWorld");
  // A frame of 0.01 s is shorter than the 0.05 s between characters, so every intermediate text is
  // on show for some frame. Longer frames could type two characters between looks and lose a step.
  h().setFrameTime(0.01f);
  h().frame();
  EXPECT_EQ(typed(), "") << "nothing before the start delay";
  std::vector<std::string> steps;
  // 100 frames are 1 s, more than the roughly 0.65 s that eleven characters need.
  for (int i = 0; i < 100; ++i) {
    h().frame();
    // Keeps a text only when it differs from the last one kept, so the list holds one entry per
    // typed character.
    if (!typed().empty() && (steps.empty() || steps.back() != typed())) steps.push_back(typed());
  }
  // Has to stop the test on a mismatch, because the lines below index up to steps[10].
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0], "H");
  EXPECT_EQ(steps[5], "Hello\n");
  EXPECT_EQ(steps[10], "Hello\nWorld");
  // One sound per step: the line break makes a sound too, and makes only one.
  EXPECT_EQ(typingSounds(), 11);
  EXPECT_EQ(h().loggedCount("Text Stop"), 1u);
  EXPECT_FALSE(h().require(std::string(kIntro) + "/TypeSound", true).activeSelf());
}

TEST_F(IntroTest, SoundOffTypesSilentlyAndStillHidesTheTypingSound) {
  UserPrefs::isSound = false;
  intro("Quiet");
  // Five characters need about 0.35 s, so the typing is over by now.
  h().seconds(1);
  EXPECT_EQ(typed(), "Quiet");
  EXPECT_EQ(typingSounds(), 0);
  EXPECT_FALSE(h().require(std::string(kIntro) + "/TypeSound", true).activeSelf());
}

TEST_F(IntroTest, EmptyDescriptionTypesTheLevelSelectionCaseText) {
  UserPrefs::currentLevel = 3;
  intro("");
  // 12 s is time for about 238 characters. The check below looks only at how the text begins, so a
  // longer case text need not be finished.
  h().seconds(12);
  // rfind with position 0 can match only at the very start, so this is a "starts with" test.
  EXPECT_EQ(typed().rfind("Tom, 16,", 0), 0u) << typed();
  // The levels run from 1 to 11; a number past the end gives an empty text.
  EXPECT_EQ(DescriptionScreen::CaseTextOfLevel(12), "");
}

// The patient's name as the case card gives it: the word before ", <age>," ("Chef Ana, 45, ...").
std::string patientName(const std::string& caseText) {
  // "Chef Ana, 45, ..." is cut to "Chef Ana" here, and the next line keeps what follows the last
  // blank: "Ana". A one-word name has no blank and is returned whole.
  const std::string before = caseText.substr(0, caseText.find(", "));
  return before.substr(before.rfind(' ') == std::string::npos ? 0 : before.rfind(' ') + 1);
}

// Finds a whole word, case-sensitively: "he" inside "the" is passed over because a letter stands
// before it, and the search goes on from the next character. An apostrophe is not a letter, so
// "he" is also found in "he's".
bool hasWord(const std::string& text, const std::string& word) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    // isalpha is undefined for negative values, which a plain char can have for bytes outside
    // ASCII, hence the cast.
    const bool startOk = at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]));
    const size_t end = at + word.size();
    const bool endOk = end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end]));
    if (startOk && endOk) return true;
  }
  return false;
}

// Which of the four skin shades (each a base and its shadow) a drawing uses.
std::set<int> skinShades(const std::filesystem::path& svg) {
  static const char* shades[4][2] = {{"#F6D3B8", "#E2AE8D"},
                                     {"#DDA47C", "#C0845C"},
                                     {"#B37852", "#915B39"},
                                     {"#7B4E33", "#5C3823"}};
  std::ifstream in(svg);
  // A drawing that can't be opened reads as empty text and gives an empty set; the test below
  // catches that by requiring exactly one shade for the body.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<int> found;
  for (int i = 0; i < 4; ++i)
    for (const char* colour : shades[i])
      if (text.find(colour) != std::string::npos) found.insert(i);
  return found;
}

// Each operation is one person's story: the intro shows the portrait named after the patient on
// the case card, drawn in the skin of the body on the table, and the nurse speaks of nobody else.
TEST_F(IntroTest, EveryLevelsPortraitBodyAndNurseMatchItsCase) {
  // All names are collected first, because each level's nurse lines are checked against the names
  // of the ten other patients.
  std::vector<std::string> names;
  for (int n = 1; n <= 11; ++n) names.push_back(patientName(DescriptionScreen::CaseTextOfLevel(n)));
  for (int n = 1; n <= 11; ++n) {
    const std::string caseText = DescriptionScreen::CaseTextOfLevel(n);
    const std::string& name = names[static_cast<size_t>(n - 1)];
    const std::string path(LevelTable::at(n)->path);
    SCOPED_TRACE(path + ": " + name);
    UserPrefs::currentLevel = n;  // the intro shows the portrait of the level being played
    engine::SceneObject* level = h().instantiate(path, &canvas());
    ASSERT_TRUE(level);
    // The first frame lets the intro put up the portrait for currentLevel, which therefore has to
    // be set before the level is made.
    h().frame();
    // The path uses the copy's own name, so it follows whatever name the level was given.
    const std::string root = "Canvas/" + level->name();

    // Portrait files are named in lower case: "Rosa" has art/portraits/patient_rosa.
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string portrait = h().require(root + "/Intro/IntroPatient").getComponent<engine::Image>()->sprite.path;
    EXPECT_EQ(portrait, "art/portraits/patient_" + lower);
    const std::string body = h().require(root + "/Patient").getComponent<engine::Image>()->sprite.path;
    const std::set<int> bodySkin = skinShades(h().resources().root() / (body + ".svg"));
    // One shade exactly: none would mean an unreadable file or an unlisted colour, two a drawing
    // with mixed skin. Comparing whole sets on the next line then holds the portrait to the same
    // single shade.
    EXPECT_EQ(bodySkin.size(), 1u) << body;
    EXPECT_EQ(skinShades(h().resources().root() / (portrait + ".svg")), bodySkin) << portrait << " on " << body;

    std::string story = caseText;
    // Lower-cased so that a "Her" or "His" at the start of a sentence counts as well.
    for (char& c : story) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool she = hasWord(story, "her") || hasWord(story, "she");
    // Exactly one of the two must hold. A case text with both kinds of pronoun, or with neither,
    // fails, since the nurse's lines could not be checked against it.
    EXPECT_NE(she, hasWord(story, "his") || hasWord(story, "he")) << "the case says who it is";
    for (const std::string& line : h().require(root + "/Dialogue").getComponent<DialogueSystem>()->dialogues) {
      for (const std::string& other : names)
        if (other != name) {
          EXPECT_FALSE(hasWord(line, other)) << line;
        }
      // The nurse's lines are not lower-cased, so the pronouns that would be wrong for this
      // patient are listed in both spellings.
      for (const char* word : she ? std::vector<const char*>{"he", "He", "his", "His", "him", "he's", "He's"}
                                  : std::vector<const char*>{"she", "She", "her", "Her", "she's", "She's"}) {
        EXPECT_FALSE(hasWord(line, word)) << line;
      }
    }
    // The level is removed, and a frame run, before the next one is made, so that no two levels
    // are on the canvas at once.
    world().destroy(level);
    h().frame();
  }
}

TEST_F(IntroTest, PicturesGlideIntoPlaceAndThePatientGrows) {
  // The patient portrait is each level's own, so this takes a whole level (Sunburnt Back, 11).
  UserPrefs::currentLevel = 11;
  ASSERT_TRUE(h().instantiate("Levels/Level3 - Back Burn", &canvas()));
  const std::string intro = "Canvas/Level3 - Back Burn(Clone)/Intro";
  auto& d = *h().require(intro).getComponent<DescriptionScreen>();
  // Only one frame has run, so the glide and the growth have barely begun and the scale must still
  // be below 1.
  h().frame();
  engine::SceneObject& portrait = h().require(intro + "/IntroPatient");
  auto& patient = portrait.transform();
  EXPECT_LT(patient.scale.x, 1) << "small at first";
  EXPECT_EQ(portrait.getComponent<engine::Image>()->sprite.path, "art/portraits/patient_rosa");
  // 1.5 s is long enough for the glides to end. The end positions and scale are read from the
  // component, so each level can lay out its own.
  h().seconds(1.5);
  auto& doc = h().require(intro + "/Doctor").transform();
  EXPECT_NEAR(doc.anchoredPosition.x, d.docFinalPostion.x, 0.01f);
  EXPECT_NEAR(patient.anchoredPosition.x, d.patientFinalPostion.x, 0.01f);
  EXPECT_NEAR(patient.scale.x, d.patientFinalScale.x, 0.01f);
}

TEST_F(IntroTest, StartButtonShowsTheTimerDisplayWhoseClockThenRuns) {
  engine::SceneObject& display = part("TimerDisplay");
  auto& registry = canvas().addComponent<HUDManager>();
  // Start reaches the display through this registry, so the display has to be entered before the
  // tap.
  registry.Timer_Hud.reset(&display);
  intro("A short case.");
  h().seconds(0.5);  // mid-typing
  EXPECT_FALSE(display.activeSelf());
  // The tap comes while text is still being typed; it has to hide the typing sound's object along
  // with the intro.
  ui().tap(std::string(kIntro) + "/Case/Start");
  EXPECT_FALSE(h().require(kIntro, true).activeSelf());
  EXPECT_FALSE(h().require(std::string(kIntro) + "/TypeSound", true).activeSelf());
  ASSERT_TRUE(display.activeSelf());
  EXPECT_EQ(clock(), " 03:59");
  h().seconds(1.6);  // 238.4 s left: the seconds round to 58
  EXPECT_EQ(clock(), " 03:58");
}

TEST_F(IntroTest, WithoutTheRegistryStartOnlyHidesTheIntro) {
  // The display is on the canvas but no HUDManager holds it. Start does not search the scene for
  // one, so the display stays hidden and the tap still works.
  engine::SceneObject& display = part("TimerDisplay");
  intro("A short case.");
  h().frame();
  ui().tap(std::string(kIntro) + "/Case/Start");
  EXPECT_FALSE(h().require(kIntro, true).activeSelf());
  EXPECT_FALSE(display.activeSelf());
}

TEST_F(IntroTest, BackKeyWhileTypingPausesTheTypingAndResumesIt) {
  intro("Twelve chars");
  // 0.3 s takes in the 0.1 s start delay and about four of the twelve characters, so the pause
  // falls in the middle of the typing.
  h().seconds(0.3);
  const std::string before = typed();
  ASSERT_FALSE(before.empty());
  // What the back key does in play: time stands still, the state is PAUSED.
  world().setTimeScale(0);
  gm().ChangeState(GameState::PAUSED);
  // Frames go on running here, but with the time scale at 0 no character may be added.
  h().seconds(1);
  EXPECT_EQ(typed(), before);
  world().setTimeScale(1);
  gm().ChangeState(GameState::GAMEPLAY);
  h().seconds(1);
  EXPECT_EQ(typed(), "Twelve chars");
  // One "Text Stop" in all: the pause neither ended the typing nor made it start over.
  EXPECT_EQ(h().loggedCount("Text Stop"), 1u);
}

// --- dialogue -----------------------------------------------------------------------------------

class DialogueTest : public HudTest {
 protected:
  // The lines are handed over before the first frame, which shows line zero. With parentName the
  // panel is put under an object of that name, because the panel behaves differently under
  // "LevelStartPanel".
  DialogueSystem& panel(std::vector<std::string> lines, const char* parentName = nullptr) {
    engine::SceneObject* parent = &canvas();
    if (parentName) parent = &world().createObject(parentName, &canvas());
    engine::SceneObject* o = h().instantiate("Levels/Shared/Dialogue", parent);
    auto* d = o->getComponent<DialogueSystem>();
    d->dialogues = std::move(lines);
    h().frame();
    return *d;
  }
  std::string line(DialogueSystem& d) { return d.dialogueText->text; }
  bool startShown(DialogueSystem& d) { return d.startSurgeryButton->activeSelf(); }
  bool nextShown(DialogueSystem& d) { return d.nextDialogueButton->activeSelf(); }
};

TEST_F(DialogueTest, EachStepShowsTheNextLineAndTheLastSwapsTheButtons) {
  DialogueSystem& d = panel({"zero", "one", "two"});
  EXPECT_EQ(line(d), "zero");
  EXPECT_TRUE(nextShown(d));
  EXPECT_FALSE(startShown(d));
  // One step goes through the button and the later ones call NextDialogue() directly; both have to
  // advance the same position.
  ui().tap("Canvas/Dialogue(Clone)/Next");
  EXPECT_EQ(line(d), "one");
  d.NextDialogue();
  EXPECT_EQ(line(d), "two");
  EXPECT_FALSE(startShown(d));
  // The swap comes on the step that finds no line left, so three lines take three steps: two that
  // show a line and one that changes Next for the start button.
  d.NextDialogue();
  EXPECT_EQ(line(d), "two") << "the text stays";
  EXPECT_TRUE(startShown(d));
  EXPECT_FALSE(nextShown(d));
  d.NextDialogue();  // a step too many: nothing to show, nothing breaks
  EXPECT_EQ(line(d), "two");
}

TEST_F(DialogueTest, UnderTheLevelStartPanelTheFirstStepShowsLineOneAndEnds) {
  DialogueSystem& d = panel({"zero", "one"}, "LevelStartPanel");
  EXPECT_EQ(line(d), "zero");
  // Line zero is on show but the position is already 1. The next step therefore shows the last
  // line and swaps the buttons at once, where a panel elsewhere would need another step for the
  // swap.
  EXPECT_EQ(d.position(), 1);
  d.NextDialogue();
  EXPECT_EQ(line(d), "one");
  EXPECT_TRUE(startShown(d));
}

TEST_F(DialogueTest, MovePanelSlidesUpAndTheNextStepSlidesBack) {
  DialogueSystem& d = panel({"zero", "one", "two"});
  // The resting height comes from the template, so the slides are checked relative to it.
  const float y0 = d.object().transform().anchoredPosition.y;
  d.MOvePanel(200);
  EXPECT_EQ(gm().currentSoundState, SoundState::BUTTONCLICKSOUND);
  // 0.7 s lets the slide finish; the checks look only at where it ends.
  h().seconds(0.7);
  EXPECT_NEAR(d.object().transform().anchoredPosition.y, y0 + 200, 0.01f);
  d.NextDialogue();
  h().seconds(0.7);
  EXPECT_NEAR(d.object().transform().anchoredPosition.y, y0, 0.01f);
  d.NextDialogue();  // the slide distance is kept: a further step slides by it again
  h().seconds(0.7);
  EXPECT_NEAR(d.object().transform().anchoredPosition.y, y0 - 200, 0.01f);
}

TEST_F(DialogueTest, HidingThePanelStartsItsLinesOver) {
  DialogueSystem& d = panel({"zero", "one", "two"});
  d.NextDialogue();
  EXPECT_EQ(d.position(), 1);
  // Hiding is what resets the position. Shown again, the panel's next step gives "one", where
  // without the reset it would give "two".
  d.object().setActive(false);
  EXPECT_EQ(d.position(), 0);
  d.object().setActive(true);
  d.NextDialogue();
  EXPECT_EQ(line(d), "one");
}

// --- message box and task list ------------------------------------------------------------------

TEST_F(HudTest, MessageBoxShowsAndHidesTheLatestBoxAndIsEmptyWithoutOne) {
  EXPECT_EQ(MessageBox::get(), nullptr);
  // Each box gets a first frame before the next step, so the second registers after the first and
  // takes its place.
  engine::SceneObject& first = part("MessageBox");
  h().frame();
  engine::SceneObject& second = part("MessageBox");
  h().frame();
  MessageBox* box = MessageBox::get();
  ASSERT_EQ(box, second.getComponent<MessageBox>()) << "the most recent box";
  EXPECT_FALSE(box->messageBoxRect->activeSelf());
  box->ShowMessage("Cut along the line");
  EXPECT_TRUE(box->messageBoxRect->activeSelf());
  EXPECT_EQ(box->text->text, "Cut along the line");
  box->HideMessage();
  EXPECT_FALSE(box->messageBoxRect->activeSelf());
  // Both boxes are destroyed, the registered one first; after the frame get() must not hand out
  // either of them.
  world().destroy(&second);
  world().destroy(&first);
  h().frame();
  EXPECT_EQ(MessageBox::get(), nullptr);
}

// The game installs the reader of a cut-and-wound sequencer's task messages; nothing in a level
// has to.
TEST_F(HudTest, TaskListNumbersTheNonEmptyMessagesOnRequest) {
  auto& seq = world().createObject("Sequencer");
  auto& tasks = seq.addComponent<CutAndWoundManager>().tasks;
  // The empty message takes no number: "Stitch" is the third task but is listed as 2.
  for (const char* m : {"Cut", "", "Stitch"}) tasks.emplace_back().Message = m;
  auto& getter = world().createObject("Getter").addComponent<TextGetter>();
  getter.cutAndWoundManager.reset(&seq);
  h().frame();
  EXPECT_TRUE(getter.instructions.empty()) << "only on request";
  // Get is a request flag: the getter serves it on its next frame and clears it, so another
  // listing needs it set again.
  getter.Get = true;
  h().frame();
  EXPECT_EQ(getter.instructions, (std::vector<std::string>{"Cut", "Stitch"}));
  EXPECT_EQ(getter.Text, "1: Cut\n2: Stitch\n");
  EXPECT_FALSE(getter.Get);
  getter.Get = true;  // again: the list is rebuilt, not appended to
  h().frame();
  EXPECT_EQ(getter.Text, "1: Cut\n2: Stitch\n");
}

}  // namespace
