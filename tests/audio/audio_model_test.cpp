// The audio model over the null backend: what sources start, overlap, mute, pause and stop, the
// listener's pause and volume, clip changes, hidden objects, missing clips, and the activity record.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// At 1000 samples a second the sample count equals the length in milliseconds, so a 0.1 s click
// has 100 samples. The constant value 100 is enough, because these tests look at voices and not at
// the sound itself.
std::shared_ptr<const PcmClip> tone(double seconds, const std::string& name) {
  auto c = std::make_shared<PcmClip>();
  c->name = name;
  c->sampleRate = 1000;
  c->samples.assign(static_cast<size_t>(seconds * 1000), 100);
  return c;
}

// Each test gets its own world with one source on a "Speaker" object and three clips whose lengths
// matter to the timings below: music 10 s, cheer 1 s, click 0.1 s. The null backend's voice list
// is what the tests count.
class AudioModel : public ::testing::Test {
 protected:
  void SetUp() override {
    sys = &audio::install(h.world());
    sys->setBackend(&backend);
    sys->addClip("audio/music", tone(10, "audio/music"));
    sys->addClip("audio/click", tone(0.1, "audio/click"));
    sys->addClip("audio/cheer", tone(1, "audio/cheer"));
    SceneObject& o = h.world().createObject("Speaker");
    src = &o.addComponent<AudioSource>();
  }
  size_t voices() const { return backend.voices().size(); }

  engine::testing::Harness h;
  NullAudioBackend backend;
  AudioSystem* sys = nullptr;
  AudioSource* src = nullptr;
};

// One Stop has to end the main clip and the one-shots together, since they all belong to the same
// source.
TEST_F(AudioModel, OneShotsOverlapTheMainClipAndStopCutsThemAll) {
  src->clip = {"audio/music"};
  src->loop = true;
  src->Play();
  src->PlayOneShot({"audio/click"});
  src->PlayOneShot({"audio/cheer"});
  EXPECT_EQ(voices(), 3u);
  h.seconds(0.5);  // the click has ended, the cheer and the music go on
  EXPECT_EQ(voices(), 2u);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_EQ(voices(), 0u);
  EXPECT_FALSE(src->isPlaying());

  // Playing again restarts the main clip instead of stacking a second one.
  src->Play();
  src->Play();
  EXPECT_EQ(voices(), 1u);
}

// No main clip is set, so isPlaying can be true here only because of the one-shot. The 0.2 s wait
// outlasts the 0.1 s click.
TEST_F(AudioModel, OneShotOnlySourceStopsPlayingWhenItsClipsEnd) {
  src->PlayOneShot({"audio/click"});
  EXPECT_TRUE(src->isPlaying());
  h.seconds(0.2);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioModel, MuteAndVolumeReachRunningVoicesWithoutStoppingThem) {
  src->clip = {"audio/music"};
  src->volume = 0.5f;
  src->Play();
  // Only the music has started, so the first voice in the map is the music's.
  int music = backend.voices().begin()->first;
  src->setMute(true);
  // No frame has run since setMute: the setter must reach the running voice at once, unlike a
  // write to the field.
  EXPECT_EQ(backend.voice(music)->volume, 0.0f);
  src->PlayOneShot({"audio/cheer"});
  src->mute = false;  // a field set directly reaches the voices by the end of the frame
  src->volume = 0.8f;
  h.frame();
  EXPECT_FLOAT_EQ(backend.voice(music)->volume, 0.8f);
  // The cheer started while the source was muted, so this also checks that unmuting reaches a
  // voice that began silent.
  for (auto& [id, v] : backend.voices()) EXPECT_GT(v.volume, 0.0f) << "voice " << id;
  sys->setVolume(0.5f);
  h.frame();
  // The source's 0.8 times the listener's 0.5 gives 0.4.
  EXPECT_FLOAT_EQ(backend.voice(music)->volume, 0.4f);
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(AudioModel, ListenerPauseHoldsEveryVoiceAndNewOnesStartPaused) {
  src->clip = {"audio/music"};
  src->Play();
  sys->setPaused(true);
  h.frame();
  src->PlayOneShot({"audio/click"});
  for (auto& [id, v] : backend.voices()) EXPECT_TRUE(v.paused) << "voice " << id;
  h.seconds(1);  // paused voices do not run out
  // The click lasts 0.1 s and a whole second has passed, so it can still be counted only because
  // its time stood still.
  EXPECT_EQ(voices(), 2u);
  sys->setPaused(false);
  h.frame();
  for (auto& [id, v] : backend.voices()) EXPECT_FALSE(v.paused) << "voice " << id;
  // The host's device pause is apart from it.
  backend.setDevicePaused(true);
  EXPECT_FALSE(sys->paused());
}

TEST_F(AudioModel, AnotherClipStopsTheOldOneAndHidingTheObjectStopsAll) {
  src->clip = {"audio/music"};
  src->Play();
  src->setClip({"audio/cheer"});
  // setClip stops the old clip but does not start the new one; that takes another Play.
  EXPECT_EQ(voices(), 0u);
  src->Play();
  src->PlayOneShot({"audio/click"});
  src->object().setActive(false);
  EXPECT_EQ(voices(), 0u);
  src->Play();  // a hidden source plays nothing
  EXPECT_EQ(voices(), 0u);
}

TEST_F(AudioModel, DestroyedSourceLeavesNothingPlaying) {
  src->clip = {"audio/music"};
  src->Play();
  h.world().destroy(&src->object());
  h.frame();
  EXPECT_EQ(voices(), 0u);
}

// Three requests for the same missing clip, through Play and PlayOneShot, must share one log line.
// NaN needs its own check beside the clamping, because comparisons with it are false and a plain
// clamp would let it through.
TEST_F(AudioModel, MissingClipIsLoggedOncePlaysNothingAndBadNumbersAreClamped) {
  sys->setResourcesRoot(h.resources().root().string());
  src->clip = {"audio/no_such_sound"};
  src->Play();
  src->Play();
  src->PlayOneShot({"audio/no_such_sound"});
  EXPECT_EQ(voices(), 0u);
  EXPECT_EQ(h.loggedCount("no_such_sound"), 1u);
  src->setVolume(7);
  EXPECT_EQ(src->volume, 1.0f);
  src->setVolume(std::nanf(""));
  EXPECT_EQ(src->volume, 1.0f);
  sys->setVolume(-3);
  EXPECT_EQ(sys->volume(), 0.0f);
}

TEST_F(AudioModel, ActivityRecordsWhatStartedWhereAndWhen) {
  h.seconds(1);
  src->mute = true;
  src->clip = {"audio/music"};
  src->Play();
  src->PlayOneShot({"audio/click"});
  src->Stop();
  const auto& a = sys->activity();
  // Stop adds one record although it cuts two voices: the record follows the calls on the source,
  // not the voices.
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].kind, AudioActivity::Kind::Play);
  EXPECT_EQ(a[0].clip, "audio/music");
  EXPECT_EQ(a[0].source, src->object().path());
  EXPECT_TRUE(a[0].muted);
  // The tolerance allows for time moving in whole frames.
  EXPECT_NEAR(a[0].time, 1.0, 0.02);
  EXPECT_EQ(a[1].kind, AudioActivity::Kind::OneShot);
  EXPECT_EQ(a[2].kind, AudioActivity::Kind::Stop);
}

TEST_F(AudioModel, ShippedRecipeLoadsByPath) {
  sys->setResourcesRoot(h.resources().root().string());
  auto c = sys->clip({"audio/button_click"});
  ASSERT_TRUE(c);
  EXPECT_GT(c->length(), 0.0f);
  EXPECT_GT(c->samples(), 0);
  EXPECT_EQ(sys->clip({"audio/button_click"}), c) << "loaded once and shared";
}

TEST_F(AudioModel, MusicThatHasStoppedIsLetGoAndLoadsAgainWhenAskedFor) {
  int loads = 0;
  // The counts below hold only if this loader is asked even for the paths SetUp had already added.
  sys->setClipLoader([&](const std::string& path, std::string&) {
    ++loads;
    return tone(path == "audio/music" ? 600 : 0.1, path);  // the track: 1.2 MB of samples
  });
  sys->letGoOfMusic(true);
  src->clip = {"audio/music"};
  src->Play();
  src->PlayOneShot({"audio/click"});
  std::shared_ptr<const AudioClip> held = sys->clip({"audio/cheer"});
  h.seconds(2);
  EXPECT_EQ(sys->releaseUnplayed(), 0u) << "the music is playing; short clips stay";
  src->Stop();
  h.seconds(2);
  // One load each for the music, the click and the cheer; stopping the track and waiting loads
  // nothing.
  EXPECT_EQ(loads, 3);
  src->Play();
  EXPECT_EQ(loads, 4) << "the stopped track was let go, and is loaded again";
  EXPECT_EQ(voices(), 1u);
  // The music is playing again and `held` keeps the cheer, which leaves the click as the one clip
  // to release.
  EXPECT_EQ(sys->releaseUnplayed(0), 1u) << "asked to, the click goes too; the cheer is still held";
}

}  // namespace
