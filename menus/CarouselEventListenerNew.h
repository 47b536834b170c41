// menus/CarouselEventListenerNew.h — the episode menu ("MenusNew/EpisodeMenu", tagged
// "EpisodeMenu"): three episode cards on a carousel with one in front. `i` says which: 0 episode 1,
// 1 episode 3, 2 episode 2. On entry episode 2 opens by itself once more than eight levels of
// episode 1 are open. An open episode is selected and its levels are next; a locked one shows why
// (episode 2) or offers its coin unlock (episode 3, when in front).
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CarouselEventListenerNew : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> episode1;
  engine::Ref<engine::SceneObject> episode2;
  engine::Ref<engine::SceneObject> episode3;
  engine::Ref<engine::SceneObject> episode1LockedSprite;
  engine::Ref<engine::SceneObject> episode2LockedSprite;
  engine::Ref<engine::SceneObject> episode3LockedSprite;
  int32_t i = 0;
  float speed = 1;

  void start() override;

  void Episode1Clicked();
  void Episode2Clicked();
  void Episode3Clicked();
  void nextBtnClicked();
  void SlideLeft();
  void SlideRight();
  void vehicleBtnClicked();
  void ShowSettingMenu();
  // Unlocks episode `episode` (1 to 3) when the coins reach its price; otherwise changes nothing.
  void UnlockEpisdoe(int episode);
  void updateOverlay();
  void Zee();

  static void registerType();

 private:
  void selectEpisode(int episode);
  void refreshOverlays();
  void moveCards();
  // The cards by carousel slot: 0 episode 1, 1 episode 3, 2 episode 2.
  std::array<engine::SceneObject*, 3> cards() const;
  std::array<engine::Vec3, 3> places_{};
  std::array<engine::Vec3, 3> scales_{};
};
