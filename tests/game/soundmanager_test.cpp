// The sound manager from its shipped template over the null audio backend: the music it starts
// with, the music each game state takes, mutes that spare the effects, the clock-tick loop, the
// sound setting applied to the whole output after every frame, and menus without dual sound.
#include "GameFixture.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"

namespace {

// A flat clip, every sample 100. At 1000 samples a second the length is easy to follow: 0.5 s
// gives 500 samples and 30 s gives 30000.
std::shared_ptr<const engine::PcmClip> tone(const std::string& name, double seconds) {
  auto c = std::make_shared<engine::PcmClip>();
  c->name = name;
  c->sampleRate = 1000;
  c->samples.assign(static_cast<size_t>(seconds * 1000), 100);
  return c;
}

class SoundManagerTest : public GameTest {
 protected:
  void SetUp() override {
    audio = &engine::audio::install(world());
    audio->setBackend(&backend);
    // Short stand-ins for the shipped recipes, so the test does not synthesise the music.
    for (const char* clip : {"audio/music_menu", "audio/music_gameplay", "audio/clock_tick"})
      audio->addClip(clip, tone(clip, 30));
    // Effects last half a second, while the music and the clock tick above last 30, so those are
    // still running when a test asks isPlaying a few frames later.
    for (const char* clip : {"audio/button_click", "audio/applause", "audio/level_fail", "audio/popup"})
      audio->addClip(clip, tone(clip, 0.5));
  }
  // Builds the manager from its template and runs one frame. The dual sound flag is set between
  // the two, so the first frame already sees the value the test asked for.
  SoundManager& make(bool dualSound = true) {
    engine::SceneObject* o = GameWorld::resources().instantiate(world(), "Managers/SoundManager");
    EXPECT_TRUE(o);
    auto* sm = o->getComponent<SoundManager>();
    sm->isDualSound = dualSound;
    h().frame();
    return *sm;
  }
  std::string musicClip(SoundManager& sm) { return sm.music()->clip.path; }
  // Counts the starts of a clip through a source. A one-shot is recorded under another kind and is
  // not counted, so the result tells whether a track was restarted.
  int plays(const std::string& clip) {
    int n = 0;
    for (auto& a : audio->activity()) n += a.kind == engine::AudioActivity::Kind::Play && a.clip == clip;
    return n;
  }
  void state(GameState s) { GameManager::Instance().SetGameState(s); }
  void sound(SoundState s) { GameManager::Instance().ChangeState(s); }

  engine::NullAudioBackend backend;
  engine::AudioSystem* audio = nullptr;
};

TEST_F(SoundManagerTest, StartsTheMenuMusicAndTheStatesPickTheirTrackWithoutRestartingIt) {
  SoundManager& sm = make();
  EXPECT_EQ(musicClip(sm), "audio/music_menu");
  EXPECT_EQ(sm.music()->volume, 1.0f);
  EXPECT_TRUE(sm.music()->isPlaying());
  EXPECT_FALSE(audio->paused()) << "sound is on";

  // The state alone is not checked: each test sends a sound after it and then looks at the music.
  // Here the click brings in the gameplay track at volume 0.4, where the menu track plays at 1.
  state(GameState::GAMEPLAY);
  sound(SoundState::BUTTONCLICKSOUND);
  EXPECT_EQ(musicClip(sm), "audio/music_gameplay");
  EXPECT_FLOAT_EQ(sm.music()->volume, 0.4f);
  EXPECT_TRUE(sm.isGamePlaySound);

  state(GameState::LEVELSELECTIONMENU);
  sound(SoundState::BUTTONCLICKSOUND);
  EXPECT_EQ(musicClip(sm), "audio/music_menu");
  EXPECT_EQ(sm.music()->volume, 1.0f);
  // Counted once the menu track is back, so the earlier starts do not matter. Level selection and
  // main menu share the track, and moving between them must add no further start.
  int menuPlays = plays("audio/music_menu");
  state(GameState::MAINMENU);
  sound(SoundState::BUTTONCLICKSOUND);
  EXPECT_EQ(plays("audio/music_menu"), menuPlays) << "the menu track is not restarted";
}

TEST_F(SoundManagerTest, MuteSoundSilencesTheMusicButNotTheEffects) {
  SoundManager& sm = make();
  state(GameState::GAMEPLAY);
  sound(SoundState::MUTESOUND);
  EXPECT_TRUE(sm.music()->mute);
  sound(SoundState::BUTTONCLICKSOUND);
  // The newest activity entry is the click. The mute sits on the music source, so the one-shot is
  // recorded as not muted while the music still is.
  const auto& last = audio->activity().back();
  EXPECT_EQ(last.kind, engine::AudioActivity::Kind::OneShot);
  EXPECT_EQ(last.clip, "audio/button_click");
  EXPECT_FALSE(last.muted);
  sound(SoundState::UNMUTESOUND);
  EXPECT_FALSE(sm.music()->mute);
}

TEST_F(SoundManagerTest, ClockTickRestartsAndStopLoopSilencesAndClears) {
  SoundManager& sm = make();
  state(GameState::GAMEPLAY);
  sound(SoundState::CLOCKTICK);
  // The second tick comes while the first still plays, and two Play entries show that it starts
  // the loop over instead of being ignored.
  sound(SoundState::CLOCKTICK);
  EXPECT_EQ(plays("audio/clock_tick"), 2);
  EXPECT_TRUE(sm.loopSounds->isPlaying());
  sound(SoundState::STOPLOOP);
  EXPECT_FALSE(sm.loopSounds->isPlaying());
  EXPECT_TRUE(sm.loopSounds->clip.empty());
}

TEST_F(SoundManagerTest, SoundOffPausesTheWholeOutputAfterEveryFrameEvenAfterUnmute) {
  // Set before make(), because the manager takes the setting into account in its first frame and
  // starts with the music muted.
  UserPrefs::isSound = false;
  SoundManager& sm = make();
  EXPECT_TRUE(sm.music()->mute) << "muted at start";
  EXPECT_TRUE(audio->paused());
  // Unmuting lifts the mute on the music, but the pause of the output follows UserPrefs::isSound.
  // With the setting still off, the next frame leaves the output and every voice paused.
  sound(SoundState::UNMUTESOUND);
  sound(SoundState::BUTTONCLICKSOUND);
  h().frame();
  EXPECT_TRUE(audio->paused());
  for (auto& [id, v] : backend.voices()) EXPECT_TRUE(v.paused) << "voice " << id;
  UserPrefs::isSound = true;  // the setting takes effect at the end of the frame
  h().frame();
  EXPECT_FALSE(audio->paused());
}

TEST_F(SoundManagerTest, WithoutDualSoundTheMenusStopTheMusicAndCutTheClick) {
  SoundManager& sm = make(false);
  state(GameState::GAMEPLAY);
  // In gameplay the applause plays on the effects source even without dual sound, which shows that
  // it is the menu state below that cuts the click, not the missing dual sound alone.
  sound(SoundState::APPLAUSESOUND);
  EXPECT_TRUE(sm.gamePlayEffectsSource->isPlaying());
  state(GameState::MAINMENU);
  sound(SoundState::BUTTONCLICKSOUND);
  EXPECT_FALSE(sm.gamePlayEffectsSource->isPlaying()) << "the click is cut at once";
  EXPECT_FALSE(sm.music()->isPlaying());
}

TEST_F(SoundManagerTest, AManagerWithoutSourcesOrClipsPlaysNothingAndDoesNotFail) {
  // Instance() supplies a manager when none was instantiated, and its source and clip fields are
  // left unset. Every sound sent and both direct calls must cope with that and leave the backend
  // without a voice.
  SoundManager& bare = SoundManager::Instance();  // no template: no sources, no clips
  h().frame();
  state(GameState::GAMEPLAY);
  for (SoundState s : {SoundState::BUTTONCLICKSOUND, SoundState::LEVELSUCCESSSOUND, SoundState::CLOCKTICK,
                       SoundState::POLICESIREN, SoundState::STOPLOOP, SoundState::MUTESOUND})
    sound(s);
  bare.PlayMenuBgSound();
  bare.PlayVehicleSound();
  EXPECT_TRUE(backend.voices().empty());
}

}  // namespace
