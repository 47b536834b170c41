// menus/LevelSelectionMenuListnerNew.h — one level button of the level selection ("MenusNew/
// LevelSelectionMenu"). Each button object is named by its level number (1 to the level table's
// count; LevelSelectionMenuManager makes the tiles) and tagged "btnLevel", and carries the menu's
// shared references. Its lock overlay shows while the level is
// above the highest unlocked one; its done mark (first child of its second child) shows for the
// levels below it, and its "Rating" row the best rating earned (StarRating.h). Selecting a level shows its title and types its case text letter by letter;
// Play starts the selected level when it is unlocked. In Play's place a locked level shows how
// to open it (`lockHint`): finish the operation before it, or, for the next level only, the video
// unlock (`videoUnlock`). Free mode opens every level for practice (core/ModeRules).
//
// Texts (from the level table): `surgeryDiscription` is the short title, shown at once in
// `surgeryNameText`; `surgeryName` is the case text, typed into `surgeryDiscriptionText`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LevelSelectionMenuListnerNew : public engine::Component {
 public:
  static inline int CurrentLevelClicked = 1;  // the selected level, 1 to the table's count

  std::vector<engine::Ref<engine::SceneObject>> levelbuttons;  // level i + 1 at index i
  engine::Ref<engine::SceneObject> playButton;
  engine::Ref<engine::SceneObject> lockHint;
  engine::Ref<engine::Text> lockHintText;
  engine::Ref<engine::SceneObject> videoUnlock;
  std::string surgeryName;
  std::string surgeryDiscription;
  engine::Ref<engine::Text> surgeryNameText;
  engine::Ref<engine::Text> surgeryDiscriptionText;
  engine::SpriteRef selectedButtonImage;
  engine::SpriteRef unselectedButtonImage;
  engine::SpriteRef filledStarImage, emptyStarImage;  // the best rating, on the tile's "Rating" row
  engine::Ref<engine::Image> lockedButtonImage;
  engine::Ref<engine::AudioSource> typeSource;
  float startDelay = 0.2f;
  float AnimDelay = 0.03f;
  float Sound_Depletion_Factor = 3;
  bool isDialogueShown = false;
  bool isHighlighted = false;

  void start() override;
  void RefreshStatus();
  void OnClick();
  void Play();

  // This button's level (its object name as a decimal number); 0 when the name is no number.
  int level() const;
  // The highest unlocked level of the current episode (1 when the episode is outside the table).
  static int unlockedLevel();
  // The highest level Play starts: the unlocked one, or every level in a mode that opens them all
  // (the stored count stays as it is, and the done marks keep to it).
  static int openLevel();

  static void registerType();

 private:
  LevelSelectionMenuListnerNew* buttonAt(int index) const;
  void setLook(bool selected);
  void showPlayOrHint();
  void showRating();
  void startTyping(int index);
  engine::Routine typeText(int index, uint64_t generation);
  static inline uint64_t typingGeneration_ = 0;  // a newer typing takes over the text
};
