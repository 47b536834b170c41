// The SDL_mixer backend on SDL's dummy audio driver: voices play, stop and end, ids never reach a
// later sound, volume and per-voice pause reach the mixer, and the device pause is kept apart from
// the game's own pauses. No device means no backend, with the reason.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/testing/Harness.h"

using engine::PcmClip;
using engine::SdlMixerBackend;

namespace {

std::shared_ptr<const PcmClip> tone(double seconds, int rate = 22050) {
  auto c = std::make_shared<PcmClip>();
  c->sampleRate = rate;
  c->samples.resize(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
  return c;
}

class MixerBackend : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    mixer = SdlMixerBackend::open(&why, options);
    ASSERT_TRUE(mixer) << why;
  }
  SdlMixerBackend::Options options;
  std::unique_ptr<SdlMixerBackend> mixer;
};

bool waitUntil(const std::function<bool()>& done, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST_F(MixerBackend, PlaysStopsAndOneShotsEndWhileLoopsGoOn) {
  EXPECT_GT(mixer->deviceFrequency(), 0);
  auto shot = mixer->play(tone(0.05), 1.0f, false);
  auto loop = mixer->play(tone(0.05), 1.0f, true);
  ASSERT_GT(shot, 0);
  ASSERT_GT(loop, 0);
  EXPECT_NE(shot, loop);
  EXPECT_TRUE(mixer->isPlaying(shot));
  EXPECT_TRUE(waitUntil([&] { return !mixer->isPlaying(shot); }, 3.0)) << "a 50 ms one-shot never ended";
  EXPECT_TRUE(mixer->isPlaying(loop));
  mixer->stop(loop);
  EXPECT_FALSE(mixer->isPlaying(loop));
  // Both ended voices freed their channels; the ids of the new sounds are not the old ones.
  auto next = mixer->play(tone(1), 1.0f, false);
  EXPECT_NE(next, shot);
  EXPECT_NE(next, loop);
  mixer->stop(shot);  // a stale id touches nothing
  EXPECT_TRUE(mixer->isPlaying(next));
  mixer->stopAll();
  EXPECT_FALSE(mixer->isPlaying(next));
}

TEST_F(MixerBackend, VolumeAndBadIdsAndEmptyClips) {
  auto v = mixer->play(tone(1), 0.5f, false);
  EXPECT_EQ(mixer->mixerVolume(v), 64);
  mixer->setVolume(v, 2.0f);
  EXPECT_EQ(mixer->mixerVolume(v), 128);
  mixer->setVolume(v, -1.0f);
  EXPECT_EQ(mixer->mixerVolume(v), 0);
  for (int bad : {0, -5, 1 << 30, v + 1}) {
    mixer->stop(bad);
    mixer->setVolume(bad, 1);
    mixer->setPaused(bad, true);
    EXPECT_FALSE(mixer->isPlaying(bad));
    EXPECT_EQ(mixer->mixerVolume(bad), -1);
  }
  EXPECT_TRUE(mixer->isPlaying(v));
  EXPECT_EQ(mixer->play(nullptr, 1, false), 0);
  EXPECT_EQ(mixer->play(std::make_shared<PcmClip>(), 1, false), 0);
}

TEST_F(MixerBackend, RunsOutOfVoicesWithoutCutting) {
  std::vector<int> ids;
  for (int i = 0; i < mixer->voiceCount(); ++i) ids.push_back(mixer->play(tone(2), 1, false));
  for (int id : ids) EXPECT_GT(id, 0);
  EXPECT_EQ(mixer->play(tone(2), 1, false), 0);
  for (int id : ids) EXPECT_TRUE(mixer->isPlaying(id));
}

TEST_F(MixerBackend, DevicePauseIsApartFromVoicePause) {
  auto game = mixer->play(tone(2), 1, true);  // the game pauses this one itself
  auto other = mixer->play(tone(2), 1, true);
  mixer->setPaused(game, true);
  EXPECT_TRUE(mixer->mixerPaused(game));
  EXPECT_TRUE(mixer->isPlaying(game));  // paused still counts as playing

  mixer->setDevicePaused(true);
  EXPECT_TRUE(mixer->devicePaused());
  EXPECT_TRUE(mixer->mixerPaused(other));
  auto late = mixer->play(tone(2), 0.75f, true);  // started while the window is in the background
  EXPECT_TRUE(mixer->mixerPaused(late));
  EXPECT_EQ(mixer->mixerVolume(late), 96);
  mixer->setPaused(other, false);  // the game's resume waits for the device
  EXPECT_TRUE(mixer->mixerPaused(other));

  mixer->setDevicePaused(false);
  EXPECT_FALSE(mixer->mixerPaused(other));
  EXPECT_FALSE(mixer->mixerPaused(late));
  EXPECT_TRUE(mixer->mixerPaused(game)) << "the device's resume must not undo the game's pause";
  mixer->setPaused(game, false);
  EXPECT_FALSE(mixer->mixerPaused(game));
}

TEST_F(MixerBackend, ConvertsEachClipOnceAndForgetsItWhenGone) {
  auto clip = tone(0.2, 48000);
  mixer->play(clip, 1, false);
  mixer->play(clip, 1, false);
  EXPECT_EQ(mixer->cachedClips(), 1u);
  std::string why;
  EXPECT_FALSE(SdlMixerBackend::open(&why)) << "one device per process";
  EXPECT_FALSE(why.empty());
  mixer->stopAll();
  clip.reset();
  mixer->play(tone(0.2), 1, false);
  EXPECT_EQ(mixer->cachedClips(), 1u);
}

TEST_F(MixerBackend, KeepsALongClipsConversionOnlyWhileItPlays) {
  auto music = tone(4), blip = tone(0.2);
  int voice = mixer->play(music, 1, true);
  mixer->play(blip, 1, false);
  EXPECT_EQ(mixer->cachedClips(), 2u);
  mixer->stop(voice);
  mixer->play(blip, 1, false);
  EXPECT_EQ(mixer->cachedClips(), 1u) << "the music's converted copy goes with its voice";
  EXPECT_GT(mixer->play(music, 1, true), 0) << "and is made again when it plays again";
}

TEST_F(MixerBackend, PlaysAClipInItsOwnFormatFromItsSamples) {
  EXPECT_EQ(mixer->deviceFrequency(), 44100);
  EXPECT_EQ(mixer->deviceChannels(), 1) << "opened in the synthesiser's format, not changed by the driver";
  auto clip = tone(0.3, 44100);
  int voice = mixer->play(clip, 1, false);
  ASSERT_GT(voice, 0);
  EXPECT_EQ(mixer->cachedClips(), 0u) << "no converted copy";
  clip.reset();  // the voice keeps the samples it plays from (ASan sees a read after a free)
  EXPECT_TRUE(mixer->isPlaying(voice));
  EXPECT_TRUE(waitUntil([&] { return !mixer->isPlaying(voice); }, 3.0));
  int looped = mixer->play(tone(0.05, 44100), 1, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(mixer->isPlaying(looped)) << "a loop of its own samples goes on past its length";
}

TEST(MixerBackendNoDevice, OpenFailsWithTheReason) {
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  std::string why;
  auto mixer = SdlMixerBackend::open(&why);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(mixer);
  EXPECT_FALSE(why.empty());
}

}  // namespace

// The game's sources on the mixer: a shipped recipe plays through SDL_mixer, a muted source keeps
// its channel at volume 0, and the listener's pause reaches the mixer's channels.
TEST_F(MixerBackend, SourcesPlayShippedSoundsThroughTheMixerInTheirState) {
  engine::testing::Harness h;
  engine::AudioSystem& sys = engine::audio::install(h.world());
  sys.setResourcesRoot(h.resources().root().string());
  sys.setBackend(mixer.get());
  auto& src = h.world().createObject("Music").addComponent<engine::AudioSource>();
  src.clip = {"audio/music_menu"};
  src.loop = true;
  src.Play();
  ASSERT_EQ(sys.activity().size(), 1u);
  int voice = src.mainVoice();
  ASSERT_TRUE(mixer->isPlaying(voice)) << "the recipe reached the mixer";
  EXPECT_EQ(mixer->mixerVolume(voice), 128);
  src.setMute(true);
  EXPECT_EQ(mixer->mixerVolume(voice), 0);
  sys.setPaused(true);
  h.frame();
  EXPECT_TRUE(mixer->mixerPaused(voice));
  sys.setPaused(false);
  h.frame();
  EXPECT_FALSE(mixer->mixerPaused(voice));
  EXPECT_TRUE(src.isPlaying());
  sys.setBackend(nullptr);  // the mixer goes before the harness
  EXPECT_FALSE(mixer->isPlaying(voice));
}
