/*
 * Runs two routines side by side: one loads the next scene, the other times the splash and leads
 * to ActivateScene. They meet only in `async`, whose activation flag stays false until the timed
 * chain raises it. The later steps are scheduled by name, using the names registered at the end.
 */
#include "menus/playMovie.h"

#include "core/GameWorld.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"
#include "menus/FailureNotice.h"

void playMovie::start() {
  GameWorld::resources().releaseUnused();
  startRoutine(load());
  // "intro" becomes "intro.mp4", while a name that already contains the extension is kept.
  if (FileName.find(".mp4") == std::string::npos) FileName += ".mp4";
  startRoutine(PlayStreamingVideo(FileName));
}

engine::Routine playMovie::load() {
  engine::SceneManager* scenes = GameWorld::sceneManager();
  // A missing scene manager leaves `async` null, which ends in the same notice as a failed load.
  async = scenes ? scenes->loadSceneAsync(kNextScene) : nullptr;
  if (async) {
    // Cleared before the first wait, so that a quick load cannot replace the splash early.
    async->allowActivation = false;
    co_await engine::WaitFor(async);
  }
  // Without the first menus scene the game cannot go on: say so, and let the player quit.
  if (!async || async->failed) {
    engine::Log::error(std::string("Splash: the scene ") + kNextScene + " cannot be loaded (the log above says why)");
    FailureNotice::Show("The game could not start: its data is damaged. Please reinstall the game.",
                        FailureNotice::After::Quit);
  }
}

engine::Routine playMovie::PlayStreamingVideo(std::string) {
  for (int i = 0; i < 6; ++i) co_await engine::EndOfFrame();
  co_await engine::Wait(1.5f);
  // The 1.5 seconds above and this 0.5 make up the two seconds of black.
  schedule("ShowFakeSplash", 0.5f);
}

void playMovie::ShowFakeSplash() {
  if (auto* s = FakeSplash.get()) s->setActive(true);
  if (auto* b = blackBg.get()) b->setActive(false);
  schedule("ActivateScene", 2.0f);
}

void playMovie::ActivateScene() {
  // `async` is null if the load never began; the timed chain still runs to its end in that case.
  if (async) async->allowActivation = true;
  GameWorld::resources().releaseUnused();
}

void playMovie::registerType() {
  engine::registerComponent<playMovie>("playMovie", [](auto& b) {
    b.field("FileName", &playMovie::FileName);
    b.field("FakeSplash", &playMovie::FakeSplash);
    b.field("blackBg", &playMovie::blackBg);
    b.method("ShowFakeSplash", &playMovie::ShowFakeSplash);
    b.method("ActivateScene", &playMovie::ActivateScene);
  });
}
