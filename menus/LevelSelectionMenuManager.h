// menus/LevelSelectionMenuManager.h — the pages of level buttons of the level selection: the page
// holding the highest unlocked level is shown first, the arrows page through them with a slide,
// and Back returns to the previous menu. It also shows the chosen game mode and what it does, one dot per page
// with the shown page's lit, and hides the arrow that would wrap past the first or last page
// (LeftPanel and RightPanel themselves still wrap). WatchVideoForLevel opens the video unlock of
// the next locked level.
//
// The tiles follow the level table (LevelTable.h): when the menu is created, each level gets the
// tile the template places under its name, or else a copy of level 1's tile at the same spot of
// its own page (level n on page (n - 1) / levelsPerPanel); tiles past the table are removed.
// Every tile takes its title and case text from the table and lists all tiles in level order.
//
// Place it on an object after the pages in the menu: the buttons on every page must have started
// (which sets the selection) before it hides all pages but one.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class LevelSelectionMenuManager : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> panels;
  int levelsPerPanel = 8;
  int currentPanel = 0;
  engine::Ref<engine::ScrollRect> LevelsGrid;
  engine::Ref<engine::SceneObject> leftArrow;
  engine::Ref<engine::SceneObject> rightArrow;
  std::vector<engine::Ref<engine::Image>> pageDots;  // dot i stands for panels[i]
  engine::SpriteRef dotOnSprite;
  engine::SpriteRef dotOffSprite;
  engine::Ref<engine::Text> modeText;
  engine::Ref<engine::Text> modeSummaryText;  // one line on what the mode does (core/ModeRules)

  static constexpr float kSlideFrom = 700;
  static constexpr float kSlideTime = 1.3f;

  void awake() override;
  void start() override;
  void Back();
  void LeftPanel();
  void RightPanel();
  void WatchVideoForLevel();

  static void registerType();

 private:
  void buildTiles();
  void showPanel(int index, float slideFrom);
  void refreshPageMarks();
};
