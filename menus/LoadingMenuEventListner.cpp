/*
 * Covers the change to the gameplay scene with a screen that outlives the scene it was made in.
 * Its steps form a chain: LoadingScene waits and loads, OnSceneLoaded switches the game state, and
 * a scheduled call to destroyLoading ends the screen. Whichever way the screen goes, including a
 * failed load or a touch, onDestroy clears the loading flag and gives back the hold on the music,
 * so the cleanup belongs there and not in the separate exits.
 */
#include "menus/LoadingMenuEventListner.h"

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/GameWorld.h"
#include "core/SoundManager.h"
#include "core/UserPrefs.h"
#include "menus/MenuManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/SceneManager.h"
#include "engine/data/TypeRegistry.h"

// The music is held silent while the screen is up; the player's music setting and the
// sound-silencing pair are left as they are, so a later restore cannot switch sound on.
void LoadingMenuEventListner::awake() {
  // Set as early as awake, because LevelSelectionMenuListnerNew::Play reads this flag to ignore
  // further taps.
  UserPrefs::isloading = true;
  SoundManager::Instance().HoldMusic();
  holdingMusic_ = true;
}

void LoadingMenuEventListner::start() {
  UserPrefs::isloading = true;
  GameManager::Instance().ChangeState(SoundState::MUTESOUND);
  // Must come before the load: the new scene replaces the current one, and this object has to
  // survive that for its routines to go on.
  world()->keepAcrossLoads(&object());
  // The sequences run side by side. Each gets a pointer to a member vector, which stays valid as
  // long as this component does.
  startRoutine(LoadingAnim(backGround, &loadingSprites));
  startRoutine(LoadingAnim(backGround2, &loadingSprites2));
  startRoutine(LoadingScene());
}

// Each picture in turn, 0.1 s apiece; the last one stays.
engine::Routine LoadingMenuEventListner::LoadingAnim(engine::Ref<engine::Image> image,
                                                     const std::vector<engine::SpriteRef>* sprites) {
  for (size_t i = 0; i < sprites->size(); ++i) {
    // A missing image skips only the drawing and the wait still runs, so the length stays the
    // same: 5 pictures take 0.5 s.
    if (engine::Image* img = image.get()) img->sprite = (*sprites)[i];
    co_await engine::Wait(kFrameTime);
  }
}

engine::Routine LoadingMenuEventListner::LoadingScene() {
  co_await engine::Wait(kBeforeLoad);
  engine::SceneManager* scenes = GameWorld::sceneManager();
  async = scenes ? scenes->loadSceneAsync(Constants::SCENE_EPISODE1) : nullptr;
  if (async) co_await engine::WaitFor(async);
  // Null is tested before failed is read. A missing scene manager and a refused load both end up
  // as null, so they share the path of a load that failed later.
  if (!async || async->failed) {
    const std::string why = "the gameplay scene '" + std::string(Constants::SCENE_EPISODE1) + "' cannot be loaded";
    if (MenuManager::HasInstance()) {
      MenuManager::Instance().LoadingFailed(why);  // removes this screen
    } else {
      engine::Log::error("Loading: " + why);
      world()->destroy(&object());
    }
    co_return;
  }
  startRoutine(OnSceneLoaded());
}

engine::Routine LoadingMenuEventListner::OnSceneLoaded() {
  co_await engine::Wait(kAfterLoad);
  GameManager::Instance().ChangeState(GameState::GAMEPLAY);
  // The call is made by name, so this string must stay equal to the name destroyLoading is
  // registered under in registerType.
  schedule("destroyLoading", kBeforeRemoval);
}

void LoadingMenuEventListner::destroyLoading() {
  if (UserPrefs::isSound) {
    GameManager::Instance().ChangeState(SoundState::UNMUTESOUND);
    // The hold on the music is still in place here; it ends in onDestroy, after the gameplay music
    // has been chosen.
    SoundManager::Instance().GamePlayBgSound();
  }
  world()->destroy(&object());
}

// Ends the screen at once and leaves the sound state alone, unlike destroyLoading. The flag and
// the music hold are still released through onDestroy.
void LoadingMenuEventListner::OnTouchToStartPress() {
  GameManager::Instance().ChangeState(GameState::GAMEPLAY);
  world()->destroy(&object());
}

void LoadingMenuEventListner::onDestroy() {
  UserPrefs::isloading = false;
  // The flag pairs each release with the hold taken in awake, and HasInstance covers a teardown in
  // which the sound manager is already gone.
  if (holdingMusic_ && SoundManager::HasInstance()) SoundManager::Instance().ReleaseMusic();
  holdingMusic_ = false;
}

std::vector<engine::DrawItem> LoadingMenuEventListner::ScreenItems(const engine::SceneObject& root,
                                                                   engine::Vec2 screen) {
  std::vector<engine::DrawItem> items = engine::ui::previewDrawList(root, screen);
  if (const auto* screenListener = root.getComponent<LoadingMenuEventListner>()) {
    // Taken before anything is added, so the loops look only at the first frame's items and not at
    // the ones they append.
    const size_t shown = items.size();
    for (auto [image, sprites] : {std::pair{&screenListener->backGround, &screenListener->loadingSprites},
                                  std::pair{&screenListener->backGround2, &screenListener->loadingSprites2}}) {
      const engine::Image* picture = image->get();
      for (size_t i = 0; picture && i < shown; ++i) {
        if (items[i].source != &picture->object() || items[i].kind != engine::DrawKind::Image) continue;
        for (const engine::SpriteRef& sprite : *sprites) {
          if (sprite.path.empty() || sprite.path == items[i].sprite) continue;
          // Copied out before push_back, which may move the vector's storage and leave a reference
          // to items[i] dangling. Everything but the picture stays the same. If the item shows the
          // first of three different pictures, two more items are added.
          engine::DrawItem next = items[i];
          next.sprite = sprite.path;
          items.push_back(std::move(next));
        }
      }
    }
  }
  // Has to come last, because the matching above finds each picture's items by their source.
  for (engine::DrawItem& item : items) item.source = nullptr;  // the template's objects: not drawn
  return items;
}

void LoadingMenuEventListner::registerType() {
  engine::registerComponent<LoadingMenuEventListner>("LoadingMenuEventListner", [](auto& b) {
    b.field("backGround", &LoadingMenuEventListner::backGround);
    b.field("backGround2", &LoadingMenuEventListner::backGround2);
    b.field("loadingSprites", &LoadingMenuEventListner::loadingSprites);
    b.field("loadingSprites2", &LoadingMenuEventListner::loadingSprites2);
    b.field("addMessage", &LoadingMenuEventListner::addMessage);
    b.method("destroyLoading", &LoadingMenuEventListner::destroyLoading);
    b.method("OnTouchToStartPress", &LoadingMenuEventListner::OnTouchToStartPress);
  });
}
