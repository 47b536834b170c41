// The small behaviours on small fixtures: the pulsing and filling buttons, the designer's tween,
// the turntable, self-removal on game time, delayed notifications at every enable and disable,
// the start and message buttons, sound silencing, the screenshot key, and the detector of a
// used-up button group.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "SurgeryFixture.h"
#include "core/UserPrefs.h"
#include "effects/AnimationButtons.h"
#include "effects/AutoDestruct.h"
#include "effects/ButtonEvent.h"
#include "effects/ButtonMessageLinking.h"
#include "effects/ButtonsAnimation.h"
#include "effects/DisableAudio.h"
#include "effects/EnableEvents.h"
#include "effects/RotateCarStand.h"
#include "effects/ScreenShot.h"
#include "effects/TweenPosRot.h"
#include "engine/platform/PlatformServices.h"
#include "hud/HUDManager.h"
#include "surgery/CheckInteraction.h"

namespace surgerytest {
namespace {

namespace fs = std::filesystem;

class SmallUiTest : public SurgeryTest {
 protected:
  // The key is down for exactly one frame, then three more frames run before returning, so a test
  // can check the result straight after the call.
  void pressKey(const std::string& key) {
    world().input().pressKey(key);
    h().frame();
    world().input().releaseKey(key);
    h().frames(3);
  }
};

TEST_F(SmallUiTest, ButtonsAnimationFillsOnlyAnImageAnimInTenStepsWhileEveryOnePulses) {
  SceneObject& fill = element("ImageAnim", 300, 300);
  SceneObject& plain = element("Other", 600, 300);
  // Both images start empty and get the same component. They differ in name and place only, so the
  // plain one still being at 0 later shows that the fill depends on the name.
  for (SceneObject* o : {&fill, &plain}) {
    o->getComponent<engine::Image>()->fillAmount = 0;
    o->addComponent<ButtonsAnimation>();
  }
  h().frame();
  std::vector<float> fills;
  // Sample i is taken about (i + 1) tenths of a second in: fills[0] is 0.1, fills[8] is 0.9,
  // fills[9] is already back to 0 and fills[10] is 0.1 of the next round. Eleven samples are
  // needed to see the restart.
  for (int i = 0; i < 11; ++i) {
    h().seconds(0.1);
    fills.push_back(fill.getComponent<engine::Image>()->fillAmount);
  }
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(fills[static_cast<size_t>(i)], 0.1f * (i + 1), 1e-3f) << i;
  EXPECT_EQ(fills[9], 0) << "full at the tenth step, and at once empty again";
  EXPECT_NEAR(fills[10], 0.1f, 1e-3f);
  EXPECT_EQ(plain.getComponent<engine::Image>()->fillAmount, 0);
  h().seconds(0.5);
  EXPECT_GT(plain.transform().sizeDelta.x, 80) << "the size still pulses";
  // The upper bound is a tenth over 80, which is 88, with 0.01 left for rounding.
  EXPECT_LE(plain.transform().sizeDelta.x, 88.01f);
}

TEST_F(SmallUiTest, AnimationButtonsGrowsAndShrinksInTurn) {
  SceneObject& b = element("Play", 300, 300);
  b.addComponent<AnimationButtons>();
  h().frame();
  // Each half second leans one way (the elastic ease overshoots): up while growing, down after.
  for (int half = 0; half < 4; ++half) {
    // Both start outside the expected scales, so the first frame of each half replaces them and no
    // extreme carries over from the half before.
    float lo = 10, hi = 0;
    for (int f = 0; f < 30; ++f) {
      h().frame();
      lo = std::min(lo, b.transform().scale.x);
      hi = std::max(hi, b.transform().scale.x);
    }
    // Only the extreme on the leaning side is checked: the overshoot may carry the scale past its
    // goal and back, so the other extreme says nothing certain.
    if (half % 2 == 0) {
      EXPECT_GT(hi, 1.05f) << half;
    } else {
      EXPECT_LT(lo, 0.95f) << half;
    }
  }
  EXPECT_EQ(b.transform().scale.z, 1);
}

TEST_F(SmallUiTest, TweenPosRotMovesTurnsAndScalesItsTargetOrItselfAndWaitsWhenToldTo) {
  SceneObject& self = element("Self", 100, 100);
  auto& t = self.addComponent<TweenPosRot>();
  t.isToMove = t.isToRotate = t.isToScale = true;
  t.finalPosition = {200, 150, 0};
  t.finalRotation = {0, 0, 45};
  t.finalScale = {2, 2, 1};
  t.animTime = 0.5f;
  // Only the scale is set to ping-pong. The move is checked again a full second in, to show that
  // it stayed at its end.
  t.ScaleTweenType = engine::TweenLoop::PingPong;
  SceneObject& other = element("Other", 300, 300);
  SceneObject& driver = element("Driver", 0, 0);
  auto& later = driver.addComponent<TweenPosRot>();
  later.isPlayAtStart = false;
  later.isToMove = true;
  // With a target set, the tween must move that object and leave its own at x 0, as the last check
  // confirms.
  later.gObject.reset(&other);
  later.finalPosition = {10, 20, 0};
  later.animTime = 0.2f;
  // Just past the 0.5 s tween, so the move and turn have ended while the scale has only begun its
  // way back from 2; hence its wider tolerance of 0.1.
  h().seconds(0.52);
  EXPECT_NEAR(self.transform().anchoredPosition.x, 200, 0.5f);
  EXPECT_NEAR(self.transform().anchoredPosition.y, 150, 0.5f);
  EXPECT_NEAR(self.transform().eulerAngles.z, 45, 0.5f);
  EXPECT_NEAR(self.transform().scale.x, 2, 0.1f);
  h().seconds(0.5);
  EXPECT_NEAR(self.transform().scale.x, 1, 0.1f) << "ping-pong comes back";
  EXPECT_NEAR(self.transform().anchoredPosition.x, 200, 0.5f) << "played once";
  // More than a second has passed without PlayTween, far longer than this tween's 0.2 s, so only
  // the flag can have held it back.
  EXPECT_EQ(other.transform().anchoredPosition.x, 300);
  later.PlayTween();
  h().seconds(0.3);
  EXPECT_NEAR(other.transform().anchoredPosition.x, 10, 0.5f);
  EXPECT_EQ(driver.transform().anchoredPosition.x, 0);
}

TEST_F(SmallUiTest, RotateCarStandTurnsAboutTheVerticalAxisOnPhysicsTime) {
  SceneObject& stand = element("Stand", 300, 300);
  // Degrees per second: 30 for one second gives 30, with a tolerance of 1 for a physics step more
  // or less.
  stand.addComponent<RotateCarStand>().speed = 30;
  h().seconds(1);
  EXPECT_NEAR(stand.transform().eulerAngles.y, 30, 1);
  EXPECT_EQ(stand.transform().eulerAngles.z, 0);
}

TEST_F(SmallUiTest, AutoDestructGoesAfterItsLifeOfGameTimeAndGivesBackOnlyTheSoundItTook) {
  struct Case {
    bool fake, disabled, soundAfter;
  };
  // Sound comes back only when the object is a fake loading one and the audio was marked as
  // disabled; either condition alone leaves it off.
  for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    // Sound starts off in each case, so finding it on afterwards can only be the component's
    // doing.
    UserPrefs::isSound = false;
    UserPrefs::isAudioDisabled = c.disabled;
    SceneObject& o = element("Gone", 300, 300);
    auto& a = o.addComponent<AutoDestruct>();
    a.isFakeLoading = c.fake;
    h().frame();
    // Three seconds at time scale 0 are longer than the whole life, so a countdown on real time
    // would remove the object here.
    world().setTimeScale(0);
    h().seconds(3);
    EXPECT_TRUE(shown("Canvas/Gone")) << "waits while paused";
    world().setTimeScale(1);
    // Together with the first frame this stays just under one second of game time, and the next
    // 0.1 s goes past it, which pins the life to about one second.
    h().seconds(0.95);
    EXPECT_TRUE(shown("Canvas/Gone"));
    h().seconds(0.1);
    EXPECT_FALSE(shown("Canvas/Gone"));
    EXPECT_EQ(UserPrefs::isSound, c.soundAfter) << c.fake << c.disabled;
  }
}

TEST_F(SmallUiTest, DisableAudioSilencesOnlyASoundThatWasOn) {
  // When sound was already off the mark must stay false, otherwise a later AutoDestruct with
  // isFakeLoading would switch on a sound that the player had turned off.
  for (bool soundOn : {true, false}) {
    UserPrefs::isSound = soundOn;
    UserPrefs::isAudioDisabled = false;
    element("Silent", 300, 300).addComponent<DisableAudio>();
    h().frame();
    EXPECT_FALSE(UserPrefs::isSound);
    EXPECT_EQ(UserPrefs::isAudioDisabled, soundOn) << "a later restore gives back only what was taken";
  }
}

TEST_F(SmallUiTest, EnableEventsSchedulesAnewAtEveryEnableAndDisable) {
  SceneObject& o = element("Panel", 300, 300);
  // Hidden before the component and its listeners are added, so the first enable counted is the
  // one made below.
  o.setActive(false);
  auto& e = o.addComponent<EnableEvents>();
  e.TimeToFireEnableEvents = 0.5f;
  e.TimeToFireDisableEvents = 0.3f;
  std::vector<float> on, off;
  e.OnObjectEnableEvents.addListener([&](float v) { on.push_back(v); });
  e.OnObjectDisableEvents.addListener([&](float v) { off.push_back(v); });
  o.setActive(true);
  h().frame();
  // Off and on again within one frame still count as a disable and an enable. The first enable's
  // 0.5 s is still running and must survive this.
  o.setActive(false);
  o.setActive(true);
  h().seconds(0.4);
  EXPECT_TRUE(on.empty());
  // One disable gives one call, and the value passed is the delay itself. The first enable is only
  // about 0.42 s old here, so nothing has come from it yet.
  EXPECT_EQ(off, std::vector<float>{0.3f});
  h().seconds(0.2);
  EXPECT_EQ(on, (std::vector<float>{0.5f, 0.5f})) << "both enables fire; nothing is cancelled";
}

TEST_F(SmallUiTest, StartAndMessageButtonsDoTheirStepOnAClick) {
  SceneObject& hudObj = world().createObject("Hud", &canvas);
  auto& hud = hudObj.addComponent<HUDManager>();
  SceneObject& display = element("Display", 100, 600);
  // Hidden at first, while the typing object and the button are active, so each of the three
  // checks after the tap sees a real change.
  display.setActive(false);
  hud.Timer_Hud.reset(&display);
  SceneObject& typing = world().createObject("Typing", &canvas);
  SceneObject& start = element("Start", 640, 300);
  start.addComponent<engine::Button>();
  start.addComponent<ButtonEvent>().TextTypeSound.reset(&typing.addComponent<engine::AudioSource>());
  level(1);
  SceneObject& hint = element("Hint", 640, 500);
  hint.addComponent<engine::Button>();
  hint.addComponent<ButtonMessageLinking>().Message_To_Show_OnClick = "Tap the glowing one.";
  h().frame();

  drv.tap("Canvas/Start");
  EXPECT_TRUE(display.activeSelf());
  EXPECT_FALSE(typing.activeSelf());
  EXPECT_FALSE(start.activeSelf());
  drv.tap("Canvas/Hint");
  EXPECT_TRUE(messageShown());
  EXPECT_EQ(message->text->text, "Tap the glowing one.");
  EXPECT_TRUE(h().logged("Event Called"));
}

TEST_F(SmallUiTest, TheKKeyWritesNumberedShotsUnderDesktopAndAFailedWriteIsLoggedAndNotCounted) {
  TempDir data;
  engine::PlatformServices services(world(), engine::AppSettings{}, data.path().string() + "/");
  bool fail = false;
  // The flag is captured by reference, so setting it later makes the same callback fail. The text
  // put in why has to reach the log.
  services.setScreenshotter([&](const std::string& path, std::string* why) {
    if (fail) {
      *why = "disk full";
      return false;
    }
    // Opening a file stream does not create folders, so Desktop must already exist under the data
    // folder when this is called.
    std::ofstream(path) << "png";
    return true;
  });
  auto& shot = world().createObject("Shots").addComponent<ScreenShot>();
  pressKey("k");
  pressKey("k");
  EXPECT_TRUE(fs::exists(data.path() / "Desktop" / "testscreen-0.png"));
  EXPECT_TRUE(fs::exists(data.path() / "Desktop" / "testscreen-1.png"));
  EXPECT_TRUE(h().logged("Screenshot saved: " + (data.path() / "Desktop" / "testscreen-1.png").string()))
      << "one separator after the data folder, even when it ends in one";
  fail = true;
  pressKey("k");
  EXPECT_TRUE(h().logged("disk full"));
  // Shots 0 and 1 took the count to 2. The failed one leaves it there, so its number is not used
  // up.
  EXPECT_EQ(shot.count, 2);
  pressKey("x");
  EXPECT_EQ(shot.count, 2);
}

TEST_F(SmallUiTest, CheckInteractionFiresOnceWhenEveryGroupIsUsedUpAndAtOnceWithNone) {
  std::vector<engine::CanvasGroup*> groups;
  for (int i = 0; i < 3; ++i)
    groups.push_back(&element("B" + std::to_string(i), 100.0f + 100 * i, 300).addComponent<engine::CanvasGroup>());
  auto& check = world().createObject("Check").addComponent<CheckInteraction>();
  for (auto* g : groups) check.ButtonsToCheck.emplace_back(g);
  int fired = 0;
  // Adds one only when the value passed is 0, so a call with another value would show up as a
  // missing count.
  check.OnCompleteOfInteraction.addListener([&](float v) { fired += v == 0; });
  h().frames(2);
  // Not while one still blocks hits or one is still interactable.
  groups[0]->interactable = groups[0]->blocksRaycasts = false;
  // Each group now fails differently: the first is used up, the second still blocks hits and the
  // third is still interactable.
  groups[1]->interactable = false;
  groups[2]->blocksRaycasts = false;
  h().frames(2);
  EXPECT_EQ(fired, 0);
  groups[1]->blocksRaycasts = false;
  // This group was still interactable, so only its removal can make it count. Its pointer must not
  // be used after this.
  world().destroy(&groups[2]->object());  // a group that is gone counts as used
  h().frames(3);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(check.isFinished);
  groups[0]->interactable = true;
  groups[0]->interactable = false;
  h().frames(2);
  EXPECT_EQ(fired, 1) << "once";

  auto& empty = world().createObject("Empty").addComponent<CheckInteraction>();
  int now = 0;
  empty.OnCompleteOfInteraction.addListener([&](float) { ++now; });
  // An empty list has nothing to wait for, so the first frame already completes it.
  h().frame();
  EXPECT_EQ(now, 1);
}

}  // namespace
}  // namespace surgerytest
