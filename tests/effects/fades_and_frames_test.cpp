// Fades, the one-shot frame animation and the cycling image on small fixtures: timing of a fade
// out, a chain of faders, a repeat after a complete fade, fading towards a value, a second play
// while one runs, the cycle order, and empty frame lists.
#include "../surgery/SurgeryFixture.h"
#include "effects/AnimationButtons.h"
#include "effects/GifBehavior.h"
#include "effects/Pulse.h"
#include "effects/TakenMark.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "effects/SpriteAnimator.h"
#include "effects/SpriteFade.h"

namespace surgerytest {
namespace {

class EffectsTest : public SurgeryTest {
 protected:
  SpriteFade& fader(const std::string& name, float alpha = 1) {
    SceneObject& o = element(name, 300, 300);
    auto* image = o.getComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, alpha};
    auto& f = o.addComponent<SpriteFade>();
    f.SpriteToFade.reset(image);
    return f;
  }
  static float alpha(const SpriteFade& f) { return f.SpriteToFade->color.a; }
};

TEST_F(EffectsTest, AFadeOutTakesItsTimeKeepsTheColourAndReportsOnTheStepAfterZero) {
  SpriteFade& f = fader("A");
  h().frame();
  int finished = 0;
  f.OnFinishedFadeEvent.addListener([&](float) { ++finished; });
  f.StartFadeImage();
  h().seconds(1);
  EXPECT_NEAR(alpha(f), 0.5f, 0.03f);
  EXPECT_FLOAT_EQ(f.SpriteToFade->color.r, 0.2f);
  EXPECT_FLOAT_EQ(f.SpriteToFade->color.b, 0.6f);
  ASSERT_TRUE(h().runUntil([&] { return alpha(f) <= 0; }, 120));
  EXPECT_EQ(finished, 0);
  h().frame();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(f.isFadeFinished);

  // A transparent image reports at once, inside the call.
  SpriteFade& clear = fader("Clear", 0);
  h().frame();
  clear.StartFadeImage();
  EXPECT_TRUE(clear.isFadeFinished);
}

TEST_F(EffectsTest, AChainedFadeWaitsForItsLeaderAndARepeatAfterACompleteFadeJumps) {
  SpriteFade& leader = fader("Leader");
  SpriteFade& follower = fader("Follower");
  leader.TimeToFade = 0.5f;
  follower.dependingImageSprite.reset(&leader);
  h().frame();
  follower.StartFadeImage();
  leader.StartFadeImage();
  ASSERT_TRUE(h().runUntil([&] { return leader.isFadeFinished; }, 120));
  EXPECT_FLOAT_EQ(alpha(follower), 1) << "still waiting for the leader";
  h().seconds(0.25);
  EXPECT_LT(alpha(follower), 1) << "begun within 0.2 s of the leader's end";

  // The leader's time is used up: fading it back in takes one step.
  leader.StartFadeOutImage();
  EXPECT_FLOAT_EQ(alpha(leader), 1);
  h().frame();
  EXPECT_TRUE(leader.isFadeFinished);
}

TEST_F(EffectsTest, AFadeTowardsAValueSettlesThereAndKeepsStepping) {
  SpriteFade& f = fader("A");
  f.TimeToFade = 1;
  h().frame();
  f.StartAlphaFade(0.5f);
  h().seconds(1.2);
  EXPECT_NEAR(alpha(f), 0.5f, 0.01f);
  f.SpriteToFade->color.a = 0.9f;
  h().frame();
  EXPECT_NEAR(alpha(f), 0.5f, 0.01f) << "held there step after step";
  // A fader with no image is logged and ends.
  SpriteFade& bare = world().createObject("Bare", &canvas).addComponent<SpriteFade>();
  h().frame();
  bare.StartFadeImage();
  EXPECT_TRUE(h().logged("has no image to fade"));
}

TEST_F(EffectsTest, TheAnimatorPlaysOnceIgnoresASecondPlayAndCanPlayAgainAfterwards) {
  SceneObject& o = element("Anim", 300, 300);
  SceneObject& other = element("Other", 500, 300);
  other.getComponent<engine::Image>()->setEnabled(false);
  auto& a = o.addComponent<SpriteAnimator>();
  a.AnimatingObject.reset(other.getComponent<engine::Image>());
  a.AnimSprites = {{"art/fx/a"}, {"art/fx/b"}, {"art/fx/c"}};
  h().frame();
  int finished = 0;
  a.OnAnimationFinished.addListener([&](float) { ++finished; });
  a.PlayAnimation();
  EXPECT_TRUE(other.getComponent<engine::Image>()->enabled());
  EXPECT_EQ(o.getComponent<engine::Image>()->sprite.path, "art/fx/a");
  a.PlayAnimation();
  EXPECT_EQ(o.getComponent<engine::Image>()->sprite.path, "art/fx/a");
  h().seconds(0.1);
  EXPECT_EQ(o.getComponent<engine::Image>()->sprite.path, "art/fx/c");
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(a.isAnimationPlaying);

  // Hidden mid-play, it is not stuck "playing".
  a.PlayAnimation();
  o.setActive(false);
  o.setActive(true);
  a.PlayAnimation();
  h().seconds(0.1);
  EXPECT_EQ(finished, 2);

  // No frames: logged, and the end is still reported.
  a.AnimSprites.clear();
  a.PlayAnimation();
  EXPECT_EQ(finished, 3);
  EXPECT_TRUE(h().logged("has no frames"));
}

TEST_F(EffectsTest, TheCycleShowsTheSecondSpriteFirstAndWraps) {
  SceneObject& o = element("Gif", 300, 300);
  auto& g = o.addComponent<GifBehavior>();
  g.image.reset(o.getComponent<engine::Image>());
  g.sprites = {{"art/fx/1"}, {"art/fx/2"}, {"art/fx/3"}};
  g.Animation_Rate = 0.1f;
  h().setFrameTime(0.1f);
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    h().frame();
    seen.push_back(o.getComponent<engine::Image>()->sprite.path);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"", "art/fx/2", "art/fx/3", "art/fx/1", "art/fx/2"}));

  SceneObject& empty = element("Empty", 500, 300);
  empty.addComponent<GifBehavior>();
  h().frame();
  EXPECT_TRUE(h().logged("has no sprites to cycle"));
}

// The highlight swells and shrinks around its own scale, never past `amount`, and hides at rest.
TEST_F(EffectsTest, APulseSwingsAroundItsRestScaleAndReturnsToItWhenHidden) {
  SceneObject& glow = element("Glow", 100, 100);
  glow.transform().scale = {2, 2, 1};
  auto& pulse = glow.addComponent<Pulse>();
  pulse.period = 1;
  pulse.amount = 0.1f;
  float lo = 10, hi = 0;
  for (int i = 0; i < 70; ++i) {
    h().frame();
    lo = std::min(lo, glow.transform().scale.x);
    hi = std::max(hi, glow.transform().scale.x);
  }
  EXPECT_NEAR(hi, 2.2f, 0.01f);
  EXPECT_NEAR(lo, 1.8f, 0.01f);
  glow.setActive(false);
  EXPECT_FLOAT_EQ(glow.transform().scale.x, 2);
  glow.setActive(true);
  pulse.period = 0;  // from bad data: holds still
  h().frames(10);
  EXPECT_FLOAT_EQ(glow.transform().scale.x, 2);
}

// A breath or a pulse keeps its width on screen whole, at any canvas scale, and holds its scale
// bit for bit while that width stays, so the frame loop finds an unchanged list and draws nothing;
// the motion still spans its full swing and moves on every frame in which a pixel changes.
TEST_F(EffectsTest, BreathsAndPulsesMoveInWholePixelsAndHoldTheirScaleBetweenThem) {
  struct Case {
    const char* name;
    Vec2 screen;
    bool breath;   // AnimationButtons, else Pulse
    float lo, hi;  // the swing of the scale
  };
  const Case cases[] = {
      {"breath, 1280x720", {1280, 720}, true, 0.9f, 1.1f},
      {"breath, 2400x1080 (1.5 screen pixels to a reference pixel)", {2400, 1080}, true, 0.9f, 1.1f},
      {"pulse, 1024x768", {1024, 768}, false, 0.94f, 1.06f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ui::install(world()).setScreenSize(c.screen);
    SceneObject& o = element(std::string("Breath") + (c.breath ? "B" : "P"), 640, 360, nullptr, 0);
    o.transform().sizeDelta = {361, 117};  // odd sizes: a whole reference width is no whole pixel width
    h().frame();
    const float restWidth = engine::ui::screenRect(o).w;
    if (c.breath)
      o.addComponent<AnimationButtons>();
    else
      o.addComponent<Pulse>();
    float lastWidth = -1, lo = 1e9f, hi = 0;
    engine::Vec3 lastScale{};
    int moved = 0, held = 0;
    for (int i = 0; i < 150; ++i) {
      h().frame();
      const float w = engine::ui::screenRect(o).w;
      ASSERT_NEAR(w, std::round(w), 0.01f) << "frame " << i;
      const engine::Vec3 s = o.transform().scale;
      ASSERT_FLOAT_EQ(s.x, s.y) << "a uniform scale stays uniform";
      if (std::round(w) == std::round(lastWidth)) {
        ASSERT_TRUE(s.x == lastScale.x && s.y == lastScale.y) << "frame " << i << ": the same width, another scale";
        ++held;
      } else {
        ++moved;
      }
      lastWidth = w, lastScale = s;
      lo = std::min(lo, w), hi = std::max(hi, w);
    }
    EXPECT_LE(lo, restWidth * c.lo + 1);
    EXPECT_GE(hi, restWidth * c.hi - 1);
    EXPECT_GT(held, 20) << "frames in which the motion stays within a pixel are left as they are";
    EXPECT_GT(moved, 30);
    world().destroy(&o);
    h().frame();
  }
}

TEST_F(EffectsTest, APointTakesItsCheckMarkOnceItStopsTakingTheInstrument) {
  SceneObject& point = element("P1", 100, 100);
  auto* image = point.getComponent<engine::Image>();
  image->sprite = engine::SpriteRef("art/fx/wound_point");
  auto& group = point.addComponent<engine::CanvasGroup>();
  point.addComponent<TakenMark>().takenSprite = engine::SpriteRef("art/fx/wound_point_taken");
  h().frames(3);
  EXPECT_EQ(image->sprite.path, "art/fx/wound_point") << "open";
  group.interactable = false;
  h().frame();
  EXPECT_EQ(image->sprite.path, "art/fx/wound_point_taken");
}

}  // namespace
}  // namespace surgerytest
