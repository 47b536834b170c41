// menus/UnlockLevelMenuLocalize.h — the unlock popup ("MenusNew/SubMenusNew/UnlockLevelMenuNew"),
// shown for EPISODEUNLOCK (unlock the episode in front of the carousel with coins) and for
// LOCKEDLEVELUNLOCK (watch a video for one more level). It shows the text and the button that
// fit the state it opened in, and for an episode its price; close returns to the level
// selection state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

class UnlockLevelMenuLocalize : public engine::Component {
 public:
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::SceneObject> unlockButton;  // the coin unlock (episodes)
  engine::Ref<engine::SceneObject> videoButton;   // the rewarded video (levels)
  engine::Ref<engine::Text> priceText;            // shown for episodes only

  static constexpr const char* kEpisodeMessage = "Do you want to unlock this episode?";
  static constexpr const char* kLevelMessage = "Watch a short video\nto open operation ";  // + its number

  void start() override;
  void btnCloseClicked();
  void OnClickWatchVideo();
  void bttnUnlockClicked();

  // The price of the episode the unlock button buys (by the episode in front); -1 for none.
  static int frontEpisodePrice();

  static void registerType();
};
