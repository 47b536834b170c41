// The settings as the player sets them: the settings screen holds the music silent while it is up
// without touching the music setting, the toggles and choices take effect at once (output muted,
// sprite raster scale) and survive a restart of the program; music the player turned off stays
// off through a level load, and sound turned off stays off through a load and bought time; sound
// switched back on is heard wherever it is switched, and a screen's own silence is never saved.
#include "ResultFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSettings.h"

namespace {

constexpr const char* kSettings = "LevelSettings(Clone)";

std::string in(const char* path) { return std::string(kSettings) + "/Panel/" + path; }

class SettingsTest : public ResultTest {
 protected:
  void openSettings() {
    ui().tap("**/MainMenu(Clone)/ShowSettings");
    h().frame();
    ASSERT_EQ(state(), GameState::LEVELSETTINGS);
  }
  float spriteScale() {
    const engine::RenderSettings* s = engine::render::findSettings(world());
    return s ? s->spriteScale() : 1.0f;
  }
  float volume() { return engine::audio::install(world()).volume(); }
  engine::AudioSystem& audio() { return engine::audio::install(world()); }
  // Whether an effect played now reaches the player: the output runs unpaused at a volume and the
  // effects source gives the backend something to play.
  bool effectHeard() {
    h().frame();  // the sound setting reaches the output at the end of a frame
    audio().clearActivity();
    SoundManager::Instance().PlayCutSound();
    h().frame();
    for (auto& a : audio().activity())
      if (a.kind == engine::AudioActivity::Kind::OneShot) return a.volume > 0 && !a.listenerPaused && !audio().paused();
    return false;
  }
  bool musicHeard() { return !audio().paused() && volume() > 0 && !musicMuted(); }
  // A new process on the same preferences folder.
  void restartProgram() {
    ui_.reset();
    services_.reset();
    GameWorld::detach();
    harness_.reset();
    harness_ = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.createScene = false});
    resetGameStatics();
    prefs_ = reopenPrefs();
    GameWorld::attach(world(), prefs_.get());
    services_ = std::make_unique<engine::PlatformServices>(world(), engine::AppSettings{}, prefsDir_.path().string());
    ui_ = std::make_unique<engine::testing::UiDriver>(h());
  }
};

TEST_F(SettingsTest, TogglesAndChoicesTakeEffectAtOnceAndSurviveARestart) {
  toMainMenu();
  EXPECT_FALSE(musicMuted());
  EXPECT_EQ(spriteScale(), 0.75f) << "medium by default";
  openSettings();
  EXPECT_TRUE(UserPrefs::isMusic) << "opening the screen leaves the setting alone";
  EXPECT_TRUE(musicMuted()) << "but holds the music silent";
  EXPECT_TRUE(h().require(in("Quality/MedMark")).activeSelf());

  ui().tap(in("Toggles/ToggleMusic"));
  EXPECT_FALSE(UserPrefs::isMusic);
  ui().tap(in("Toggles/ToggleMusic"));
  EXPECT_TRUE(UserPrefs::isMusic);
  EXPECT_TRUE(musicMuted()) << "still held while the screen is up";
  ui().tap(in("Toggles/ToggleMusic"));
  EXPECT_FALSE(UserPrefs::isMusic);

  ui().tap(in("Toggles/ToggleSound"));
  EXPECT_FALSE(UserPrefs::isSound);
  EXPECT_EQ(volume(), 0);
  EXPECT_TRUE(engine::audio::install(world()).paused());
  EXPECT_TRUE(shown(in("Toggles/SoundState/Off")));
  ui().tap(in("Toggles/ToggleSound"));
  EXPECT_TRUE(UserPrefs::isSound);
  EXPECT_EQ(volume(), 1);

  ui().tap(in("Quality/Low"));
  h().frame();
  EXPECT_EQ(spriteScale(), 0.5f);
  EXPECT_TRUE(shown(in("Quality/LowMark")));
  EXPECT_FALSE(shown(in("Quality/MedMark")));
  ui().tap(in("Controls/Touch"));
  EXPECT_EQ(UserPrefs::accelerometerFactor, 2);
  EXPECT_EQ(events("SettingsMenu:Graphics:Low"), 1);
  EXPECT_EQ(events("SettingsMenu:Controls:Touch"), 1);

  ui().tap(in("HideMenu"));
  h().frame();
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_EQ(count(kSettings), 0);
  EXPECT_TRUE(musicMuted()) << "the player turned the music off";

  // Music off stays off through a played level, and the level load leaves the settings alone.
  ui().tap("**/MainMenu(Clone)/Play");
  h().frame();
  toOperation();
  h().seconds(1);
  EXPECT_FALSE(UserPrefs::isMusic);
  EXPECT_FALSE(UserPrefs::isAudioDisabled);
  EXPECT_TRUE(UserPrefs::isSound);
  EXPECT_TRUE(musicMuted());

  restartProgram();
  toMainMenu();
  EXPECT_FALSE(UserPrefs::isMusic);
  EXPECT_TRUE(UserPrefs::isSound);
  EXPECT_EQ(UserPrefs::resolution, 2);
  EXPECT_EQ(UserPrefs::accelerometerFactor, 2);
  EXPECT_EQ(spriteScale(), 0.5f);
  EXPECT_TRUE(musicMuted());
}

TEST_F(SettingsTest, TheBackKeyClosesTheScreenSavesAndGivesTheMusicBack) {
  toMainMenu();
  openSettings();
  back();
  EXPECT_EQ(state(), GameState::MAINMENU);
  EXPECT_EQ(count(kSettings), 0);
  EXPECT_FALSE(musicMuted());

  openSettings();
  ui().tap(in("Toggles/ToggleMusic"));
  ui().tap(in("Quality/High"));
  back();
  EXPECT_FALSE(reopenPrefs()->getBool("isMusic", true));
  EXPECT_EQ(reopenPrefs()->getInt("resolution", -1), 0);
  EXPECT_EQ(spriteScale(), 1.0f);
}

TEST_F(SettingsTest, SoundTurnedOffStaysOffThroughALoadAndBoughtTime) {
  toMainMenu();
  openSettings();
  ui().tap(in("Toggles/ToggleSound"));
  ui().tap(in("HideMenu"));
  h().frame();
  ui().tap("**/MainMenu(Clone)/Play");
  h().frame();
  toOperation();
  EXPECT_FALSE(UserPrefs::isSound);
  EXPECT_FALSE(UserPrefs::isAudioDisabled);
  timeUp();
  ui().tap("LevelCrashMenuNew(Clone)/Panel/Revive");
  h().frame();
  ui().tap("LevelOutOfTime(Clone)/Panel/Offers/btnFuel25");
  h().frame();
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  EXPECT_FALSE(UserPrefs::isSound) << "buying time does not switch on sound the player turned off";
  EXPECT_TRUE(engine::audio::install(world()).paused());
}

// Sound switched off and back on is heard again, wherever each half is done: off at launch and
// on in the settings, off in the settings and on from the pause screen.
TEST_F(SettingsTest, SoundSwitchedBackOnIsHeardWhereverEachHalfIsDone) {
  toMainMenu();
  UserPrefs::isSound = false;
  UserPrefs::Save();
  restartProgram();
  toMainMenu();
  ASSERT_FALSE(UserPrefs::isSound);
  EXPECT_FALSE(effectHeard());
  openSettings();
  ui().tap(in("Toggles/ToggleSound"));
  ui().tap(in("HideMenu"));
  h().frame();
  EXPECT_TRUE(UserPrefs::isSound);
  EXPECT_TRUE(effectHeard()) << "effects come back with the setting";
  EXPECT_TRUE(musicHeard());
  EXPECT_FALSE(SoundManager::Instance().vehicleEngineSoundSource->mute);

  openSettings();
  ui().tap(in("Toggles/ToggleSound"));
  ui().tap(in("HideMenu"));
  h().frame();
  EXPECT_FALSE(effectHeard());
  ui().tap("**/MainMenu(Clone)/Play");
  h().frame();
  toOperation();
  back();
  ui().tap("PauseMenu(Clone)/Panel/ToggleSound");
  ui().tap("PauseMenu(Clone)/Panel/Resume");
  h().frame();
  EXPECT_EQ(state(), GameState::GAMEPLAY);
  EXPECT_TRUE(UserPrefs::isSound);
  EXPECT_EQ(volume(), 1) << "the pause screen's switch gives the output its volume back";
  EXPECT_TRUE(effectHeard());
  EXPECT_TRUE(musicHeard());
}

// The out-of-time screen's silence is the screen's own: whichever way the player leaves it, the
// progress saved meanwhile keeps sound on, and the next launch is heard.
TEST_F(SettingsTest, TheOutOfTimeSilenceIsNeverSaved) {
  for (const char* button : {"Offers/btnFuel25", "Restart", "Skip"}) {
    SCOPED_TRACE(button);
    restartProgram();
    toLevelSelection();
    toOperation();
    timeUp();
    ui().tap("LevelCrashMenuNew(Clone)/Panel/Revive");
    h().frame();
    ASSERT_FALSE(UserPrefs::isSound) << "the screen silences the game";
    EXPECT_FALSE(effectHeard());
    ui().tap(std::string("LevelOutOfTime(Clone)/Panel/") + button);
    h().frame();
    if (std::string(button) == "Skip") {
      ui().tap("LevelSkip(Clone)/Panel/Skip");
      h().frames(2);
    }
    EXPECT_TRUE(reopenPrefs()->getBool("isSound", false));
    restartProgram();
    toMainMenu();
    EXPECT_TRUE(UserPrefs::isSound);
    EXPECT_TRUE(effectHeard());
  }
}

}  // namespace

// The control scheme is shown by name, one label a value, and the stored choice is marked on the
// settings and on the pause screen alike (a first launch stores 1, Drag).
TEST_F(SettingsTest, TheControlSchemeIsNamedAndMarkedOnBothScreens) {
  toMainMenu();
  EXPECT_EQ(UserPrefs::accelerometerFactor, 1);
  openSettings();
  const char* buttons[] = {"Controls/Steer", "Controls/Tilt", "Controls/Touch"};
  const char* labels[] = {"Tap to place", "Drag", "Steady hand"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(text(in(buttons[i]) + "/Label"), labels[i]);
  EXPECT_TRUE(shown(in("Controls/TiltMark")));
  EXPECT_FALSE(shown(in("Controls/SteerMark")));
  ui().tap(in("Controls/Steer"));
  EXPECT_EQ(UserPrefs::accelerometerFactor, 0);
  EXPECT_TRUE(shown(in("Controls/SteerMark")));
  EXPECT_FALSE(shown(in("Controls/TiltMark")));
  ui().tap(in("HideMenu"));
  h().frame();

  ui().tap("**/MainMenu(Clone)/Play");
  h().frame();
  toOperation();
  back();
  const std::string pause = "PauseMenu(Clone)/Panel/Controls/";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(text(pause + (buttons[i] + 9) + "/Label"), labels[i]);
  EXPECT_TRUE(shown(pause + "SteerMark"));
  EXPECT_FALSE(shown(pause + "TiltMark"));
  ui().tap(pause + "Touch");
  EXPECT_EQ(UserPrefs::accelerometerFactor, 2);
  EXPECT_TRUE(shown(pause + "TouchMark"));
  EXPECT_FALSE(shown(pause + "SteerMark"));
}
