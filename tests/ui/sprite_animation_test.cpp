// Frame sequences on an image: the default loops, triggers restart, one-shots hand over, off and
// paused hold the frame, bad requests are refused, declared sequences come from data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TypeRegistry.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAnimation.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

SpriteSequence seq(std::string name, std::vector<std::string> frames, bool loop = false, std::string trigger = "",
                   std::string next = "") {
  SpriteSequence s;
  s.name = std::move(name);
  for (auto& f : frames) s.frames.push_back({f});
  s.frameTime = 0.25f;  // two harness frames of 0.125 s, exact in binary
  s.loop = loop;
  s.trigger = std::move(trigger);
  s.next = std::move(next);
  return s;
}

class SpriteAnimationTest : public ::testing::Test {
 protected:
  SpriteAnimationTest() { h.setFrameTime(0.125f); }

  // Configured while hidden, then shown, as a template copy would be.
  SpriteAnimation& make(std::vector<SpriteSequence> sequences) {
    SceneObject& o = h.world().createObject("Anim");
    o.setActive(false);
    img = &o.addComponent<Image>();
    auto& a = o.addComponent<SpriteAnimation>();
    a.sequences = std::move(sequences);
    o.setActive(true);
    return a;
  }
  // The sprite shown after each of `n` frames.
  std::vector<std::string> run(int n) {
    std::vector<std::string> shown;
    for (int i = 0; i < n; ++i) {
      h.frame();
      shown.push_back(img->sprite.path);
    }
    return shown;
  }

  engine::testing::Harness h;
  Image* img = nullptr;
};

using Shown = std::vector<std::string>;

TEST_F(SpriteAnimationTest, DefaultPlaysOnEnableAndLoops) {
  SpriteAnimation& a = make({seq("idle", {"a", "b", "c"}, true)});
  EXPECT_EQ(img->sprite.path, "a");
  EXPECT_EQ(run(8), (Shown{"a", "b", "b", "c", "c", "a", "a", "b"}));
  EXPECT_TRUE(a.isPlaying());
  EXPECT_EQ(a.currentSequence(), "idle");
}

TEST_F(SpriteAnimationTest, TriggersRestartAndOneShotsHandOverToNextOrDefault) {
  SpriteAnimation& a = make({seq("idle", {"a", "b"}, true), seq("poke", {"p1", "p2", "p3"}, false, "reset"),
                             seq("jump", {"j1", "j2"}, false, "jump", "poke")});
  run(2);
  ASSERT_TRUE(a.SetTrigger("reset"));
  EXPECT_EQ(img->sprite.path, "p1");
  EXPECT_EQ(run(2), (Shown{"p1", "p2"}));
  ASSERT_TRUE(a.SetTrigger("reset"));  // the same sequence again: from its first frame
  EXPECT_EQ(img->sprite.path, "p1");
  run(2);
  ASSERT_TRUE(a.Play("poke"));  // already playing: keeps its place
  EXPECT_EQ(img->sprite.path, "p2");
  // The one-shot shows its last frame for a whole frame time, then the default takes over.
  EXPECT_EQ(run(6), (Shown{"p2", "p3", "p3", "a", "a", "b"}));
  EXPECT_EQ(a.currentSequence(), "idle");

  ASSERT_TRUE(a.SetTrigger("jump"));  // a one-shot with a `next`
  EXPECT_EQ(run(5), (Shown{"j1", "j2", "j2", "p1", "p1"}));
  EXPECT_EQ(a.currentSequence(), "poke");
}

TEST_F(SpriteAnimationTest, OffPausedAndStoppedHoldTheFrame) {
  SpriteAnimation& a = make({seq("idle", {"a", "b", "c"}, true), seq("poke", {"p1", "p2"}, false, "reset")});
  run(2);
  ASSERT_EQ(img->sprite.path, "b");

  a.setEnabled(false);
  EXPECT_EQ(run(6), (Shown(6, "b")));
  EXPECT_FALSE(a.SetTrigger("reset"));  // not taken while off
  EXPECT_FALSE(a.Play("poke"));
  EXPECT_EQ(img->sprite.path, "b");
  a.setEnabled(true);  // on again: the default from its start
  EXPECT_EQ(img->sprite.path, "a");

  h.world().setTimeScale(0);
  EXPECT_EQ(run(8), (Shown(8, "a")));
  h.world().setTimeScale(1);
  EXPECT_EQ(run(2), (Shown{"a", "b"}));

  a.Stop();
  EXPECT_EQ(run(4), (Shown(4, "b")));
  EXPECT_FALSE(a.isPlaying());
}

TEST_F(SpriteAnimationTest, BadRequestsAreLoggedAndWhatPlaysKeepsPlaying) {
  SpriteAnimation& a = make(
      {seq("idle", {"a", "b"}, true), seq("empty", {}, false, "hollow"), seq("lost", {"l"}, false, "lost", "nowhere")});
  struct Case {
    const char* what;
    bool (*request)(SpriteAnimation&);
    const char* logged;
  };
  const Case cases[] = {
      {"unknown trigger", [](SpriteAnimation& s) { return s.SetTrigger("nope"); },
       "no sequence has the trigger \"nope\""},
      {"empty trigger", [](SpriteAnimation& s) { return s.SetTrigger(""); }, "no sequence has the trigger \"\""},
      {"unknown sequence", [](SpriteAnimation& s) { return s.Play("missing"); }, "no sequence named \"missing\""},
      {"no frames", [](SpriteAnimation& s) { return s.SetTrigger("hollow"); }, "sequence \"empty\" has no frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.clearLog();
    EXPECT_FALSE(c.request(a));
    EXPECT_TRUE(h.logged("SpriteAnimation on Anim: " + std::string(c.logged)));
    EXPECT_EQ(a.currentSequence(), "idle");
    EXPECT_TRUE(a.isPlaying());
  }
  // A one-shot whose `next` names nothing holds its last frame and says why.
  ASSERT_TRUE(a.SetTrigger("lost"));
  EXPECT_EQ(run(4), (Shown(4, "l")));
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(h.logged("sequence \"lost\" names no sequence \"nowhere\""));

  // A default with no frames, or none at all, plays nothing and takes nothing down.
  SpriteAnimation& hollow = make({seq("empty", {})});
  EXPECT_FALSE(hollow.isPlaying());
  run(2);
  hollow.sequences.clear();
  EXPECT_FALSE(hollow.PlayDefault());

  // No image to show frames on: refused, never a null image written to.
  SceneObject& bare = h.world().createObject("Bare");
  auto& lone = bare.addComponent<SpriteAnimation>();
  lone.sequences = {seq("idle", {"a"})};
  EXPECT_FALSE(lone.PlayDefault());
  EXPECT_TRUE(h.logged("SpriteAnimation on Bare: no Image to show sequence \"idle\" on"));
}

TEST(SpriteAnimationData, TemplateSequencesAndDeclaredFramesPlayThroughBoundCalls) {
  registerUiTypes();
  engine::testing::HarnessOptions options;
  options.resources = engine::testing::defaultResourceRoot().parent_path() / "tests/ui/fixtures/anim";
  engine::testing::Harness h(options);
  h.setFrameTime(0.125f);
  SceneObject* o = h.instantiate("Spinner");
  ASSERT_NE(o, nullptr);
  auto* img = o->getComponent<Image>();
  auto* anim = o->getComponent<SpriteAnimation>();
  ASSERT_TRUE(img && anim);

  // The declared sequence's three frames, by index, looping.
  Shown shown{img->sprite.path};
  for (int i = 0; i < 6; ++i) {
    h.frames(2);
    shown.push_back(img->sprite.path);
  }
  EXPECT_EQ(shown,
            (Shown{"art/fx/spin.frames#0", "art/fx/spin.frames#1", "art/fx/spin.frames#2", "art/fx/spin.frames#0",
                   "art/fx/spin.frames#1", "art/fx/spin.frames#2", "art/fx/spin.frames#0"}));

  // Bound by name as level data binds it; the one-shot then hands over to a broken declaration,
  // which is refused once and leaves the last frame showing.
  ASSERT_TRUE(types().invoke(*anim, "SetTrigger", CallArg{std::string("reset")}));
  EXPECT_EQ(img->sprite.path, "art/fx/still");
  h.frames(6);
  EXPECT_EQ(img->sprite.path, "art/fx/still");
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(h.loggedCount("frame sequence \"art/fx/broken.frames\": frames must be a whole number from 1 to 60"), 1u);
  EXPECT_TRUE(h.logged("sequence \"broken\" has no frames"));
}

}  // namespace
