// menus/LoadingMenuEventListner.h — the loading screen ("MenusNew/Loading", and "MenusNew1/Loading"
// when the menus scene is entered while loading). It is kept across the scene change it starts:
//   0 s     loading flag set, music held silent, both picture sequences start (0.1 s a picture)
//   1.5 s   the gameplay scene starts loading and replaces the current one when ready
//   +1.5 s  the state becomes GAMEPLAY
//   +0.5 s  sound back on (with the gameplay music) when sound is on; the screen goes
// All waits are on scaled game time. While the screen exists the back key is ignored and the
// music is silent (SoundManager::HoldMusic), whatever the sound states ask.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"

class LoadingMenuEventListner : public engine::Component {
 public:
  engine::Ref<engine::Image> backGround;
  engine::Ref<engine::Image> backGround2;
  std::vector<engine::SpriteRef> loadingSprites;
  std::vector<engine::SpriteRef> loadingSprites2;
  engine::Ref<engine::SceneObject> addMessage;  // not used by the screen itself
  std::shared_ptr<engine::AsyncOperation> async;

  static constexpr float kFrameTime = 0.1f;
  static constexpr float kBeforeLoad = 1.5f;
  static constexpr float kAfterLoad = 1.5f;
  static constexpr float kBeforeRemoval = 0.5f;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void destroyLoading();
  void OnTouchToStartPress();

  static void registerType();

  // What a loading screen made from the template whose root is `root` will draw on a screen of
  // `screen` pixels: its first frame's items and, in place of each of its two pictures, every
  // picture of that picture's sequence. For asking for them ahead (UiSystem::setAhead), so the
  // screen's first frames make nothing themselves.
  static std::vector<engine::DrawItem> ScreenItems(const engine::SceneObject& root, engine::Vec2 screen);

 private:
  engine::Routine LoadingAnim(engine::Ref<engine::Image> image, const std::vector<engine::SpriteRef>* sprites);
  engine::Routine LoadingScene();
  engine::Routine OnSceneLoaded();

  bool holdingMusic_ = false;
};
