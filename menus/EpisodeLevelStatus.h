// menus/EpisodeLevelStatus.h — on the episode menu: shows the mark of episode 2's levels once that
// episode is open, and its close button goes back to the previous menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class EpisodeLevelStatus : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> secondEpisodeLevel;

  void start() override { CheckStatus(); }
  void CheckStatus();
  void HideMenu();

  static void registerType();
};
