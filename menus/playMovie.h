// menus/playMovie.h — the splash scene, the first scene of the game. It preloads "Plugins" in the
// background with its activation held back, shows a black screen for six frames and two seconds,
// then the still splash picture for two more, and then lets the preloaded scene take over (at once,
// or when the load finishes if it is still running). No video is played: `FileName` only names one.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class playMovie : public engine::Component {
 public:
  std::string FileName;
  engine::Ref<engine::SceneObject> FakeSplash;
  engine::Ref<engine::SceneObject> blackBg;
  std::shared_ptr<engine::AsyncOperation> async;

  static constexpr const char* kNextScene = "Plugins";

  void start() override;
  void ShowFakeSplash();
  void ActivateScene();

  static void registerType();

 private:
  engine::Routine load();
  engine::Routine PlayStreamingVideo(std::string url);
};
