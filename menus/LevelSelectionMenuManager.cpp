/*
 * Fits the level tiles to the level table, then shows them one page at a time. awake builds the
 * tiles and gives each its texts and the full tile list, which the tiles' own start needs; start
 * then opens the page that matches the player's progress. After that currentPanel is the state
 * everything follows: showPanel changes it, and refreshPageMarks derives the arrows and dots from
 * it.
 */
#include "menus/LevelSelectionMenuManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "core/GameManager.h"
#include "core/LevelTable.h"
#include "core/ModeRules.h"
#include "core/UserPrefs.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "menus/LevelSelectionMenuListnerNew.h"
#include "menus/MenuManager.h"
#include "menus/MenuSounds.h"
#include "menus/UnlockModesEventListner.h"

void LevelSelectionMenuManager::awake() { buildTiles(); }

void LevelSelectionMenuManager::buildTiles() {
  if (levelsPerPanel <= 0) levelsPerPanel = 8;  // start says so
  // Holds only the tiles found on the pages before any copy is made, so the lookups below never
  // return a copy.
  std::vector<LevelSelectionMenuListnerNew*> placed;
  for (auto& page : panels)
    if (engine::SceneObject* p = page.get())
      for (auto& child : p->children())
        if (auto* tile = child->getComponent<LevelSelectionMenuListnerNew>()) placed.push_back(tile);
  auto placedTile = [&](int level) -> LevelSelectionMenuListnerNew* {
    for (auto* t : placed)
      if (t->level() == level) return t;
    return nullptr;
  };
  LevelSelectionMenuListnerNew* model = placedTile(1);
  engine::World* world = object().world();
  // Without a tile for level 1 there is nothing to copy, and the pages stay exactly as they were
  // placed, with no lists or texts filled in.
  if (!model || !world) return;
  const auto& levels = LevelTable::levels();
  std::vector<engine::Ref<engine::SceneObject>> buttons;
  for (int n = 1; n <= static_cast<int>(levels.size()); ++n) {
    LevelSelectionMenuListnerNew* tile = placedTile(n);
    if (!tile) {
      // With 8 tiles a page, level 11 goes to page (11 - 1) / 8 = 1, the second one, and takes the
      // spot of tile (11 - 1) % 8 + 1 = 3.
      const size_t page = static_cast<size_t>((n - 1) / levelsPerPanel);
      engine::SceneObject* parent = page < panels.size() ? panels[page].get() : nullptr;
      if (!parent) {
        engine::Log::warn("LevelSelectionMenuManager: no page for level " + std::to_string(n) + "; the menu shows " +
                          std::to_string(n - 1) + " levels");
        // Stops instead of skipping the level, because buttons must have no gaps: level i + 1 sits
        // at index i, and buttonAt relies on that.
        break;
      }
      engine::SceneObject& copy = engine::instantiate(*world, model->object(), parent);
      // level() reads the object's name, so this is what makes the copy level n.
      copy.setName(std::to_string(n));
      // The same spot on its page as the tile with that spot on the first page.
      if (LevelSelectionMenuListnerNew* spot = placedTile((n - 1) % levelsPerPanel + 1))
        copy.transform().anchoredPosition = spot->object().transform().anchoredPosition;
      // The number appears both on the tile and on its lock overlay, and both need the new value.
      // A label that is missing is skipped.
      for (const char* label : {"Number", "Lock/Number"})
        if (engine::SceneObject* o = copy.findChild(label))
          if (auto* text = o->getComponent<engine::Text>()) text->setText(std::to_string(n));
      tile = copy.getComponent<LevelSelectionMenuListnerNew>();
      if (!tile) break;
    }
    const LevelEntry& entry = levels[static_cast<size_t>(n - 1)];
    tile->surgeryDiscription = entry.title;
    tile->surgeryName = entry.caseText;
    buttons.emplace_back(&tile->object());
  }
  for (auto* t : placed)
    if (t->level() < 1 || t->level() > static_cast<int>(buttons.size())) {
      t->object().setActive(false);
      world->destroy(&t->object());
    }
  // Done last, when the list is complete. Each tile gets its own copy of the vector, so a later
  // change to one list would not reach the others.
  for (auto& b : buttons)
    if (auto* tile = b->getComponent<LevelSelectionMenuListnerNew>()) tile->levelbuttons = buttons;
}

void LevelSelectionMenuManager::start() {
  const int pages = static_cast<int>(panels.size());
  if (levelsPerPanel <= 0) {
    engine::Log::warn("LevelSelectionMenuManager: levelsPerPanel must be above 0; using 8");
    levelsPerPanel = 8;
  }
  const int unlocked = UserPrefs::unlockLevelsArrays[0];
  // With 8 a page, 9 unlocked levels open page (9 - 1) / 8 = 1. With two pages, 17 would give page
  // 2 and is held at 1. No pages at all is handled apart, since std::clamp would get an upper
  // bound of -1.
  currentPanel = pages > 0 ? std::clamp((unlocked - 1) / levelsPerPanel, 0, pages - 1) : 0;
  for (int i = 0; i < pages; ++i)
    if (engine::SceneObject* p = panels[static_cast<size_t>(i)].get()) p->setActive(i == currentPanel);
  if (engine::ScrollRect* grid = LevelsGrid.get()) {
    // The higher limit is tested first, so 4 to 6 unlocked levels give 0.7 and 7 or more give 0.
    // With 3 or fewer the grid keeps its placed position.
    if (unlocked > 6)
      grid->setVerticalNormalizedPosition(0);
    else if (unlocked > 3)
      grid->setVerticalNormalizedPosition(0.7f);
  }
  refreshPageMarks();
  if (engine::Text* t = modeText.get()) t->setText(UnlockModesEventListner::modeName(Constants::GameMode) + " mode");
  if (engine::Text* t = modeSummaryText.get()) t->setText(std::string(moderules::summary()));
}

void LevelSelectionMenuManager::refreshPageMarks() {
  const int pages = static_cast<int>(panels.size());
  // A single page hides both arrows, and so does an empty page list, where pages - 1 is -1.
  if (engine::SceneObject* a = leftArrow.get()) a->setActive(currentPanel > 0);
  if (engine::SceneObject* a = rightArrow.get()) a->setActive(currentPanel < pages - 1);
  for (size_t i = 0; i < pageDots.size(); ++i)
    if (engine::Image* dot = pageDots[i].get())
      dot->setSprite(static_cast<int>(i) == currentPanel ? dotOnSprite : dotOffSprite);
}

void LevelSelectionMenuManager::WatchVideoForLevel() {
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::LOCKEDLEVELUNLOCK);
}

void LevelSelectionMenuManager::Back() {
  playClickState();
  MenuManager::Instance().SwitchPreviousMenu();
}

void LevelSelectionMenuManager::showPanel(int index, float slideFrom) {
  const int pages = static_cast<int>(panels.size());
  if (pages == 0) return;
  // currentPanel is also a registered field, so its range is checked before it is used as an
  // index.
  if (engine::SceneObject* old = currentPanel >= 0 && currentPanel < pages
                                     ? panels[static_cast<size_t>(currentPanel)].get()
                                     : nullptr)
    old->setActive(false);
  // The remainder of a negative number is negative in C++, so pages is added before the second
  // one. With 3 pages, -1 becomes 2 and 3 becomes 0.
  currentPanel = (index % pages + pages) % pages;
  engine::SceneObject* page = panels[static_cast<size_t>(currentPanel)].get();
  if (!page) return;
  page->setActive(true);
  refreshPageMarks();
  // Clears any offset a page kept from a slide that was cut short; the tween then brings x from
  // slideFrom to 0.
  page->setLocalPosition({0, 0, 0});
  engine::tween::moveLocalX(*page, 0, kSlideTime).setFrom({slideFrom, 0, 0}).setEase(engine::Ease::OutCubic);
}

// The sign picks the side the page comes from: the left arrow starts it at x = -700, the right one
// at 700.
void LevelSelectionMenuManager::LeftPanel() { showPanel(currentPanel - 1, -kSlideFrom); }
void LevelSelectionMenuManager::RightPanel() { showPanel(currentPanel + 1, kSlideFrom); }

void LevelSelectionMenuManager::registerType() {
  engine::registerComponent<LevelSelectionMenuManager>("LevelSelectionMenuManager", [](auto& b) {
    b.field("panels", &LevelSelectionMenuManager::panels);
    b.field("levelsPerPanel", &LevelSelectionMenuManager::levelsPerPanel);
    // start computes currentPanel anew, so a value loaded here does not choose the first page.
    b.field("currentPanel", &LevelSelectionMenuManager::currentPanel);
    b.field("LevelsGrid", &LevelSelectionMenuManager::LevelsGrid);
    b.field("leftArrow", &LevelSelectionMenuManager::leftArrow);
    b.field("rightArrow", &LevelSelectionMenuManager::rightArrow);
    b.field("pageDots", &LevelSelectionMenuManager::pageDots);
    b.field("dotOnSprite", &LevelSelectionMenuManager::dotOnSprite);
    b.field("dotOffSprite", &LevelSelectionMenuManager::dotOffSprite);
    b.field("modeText", &LevelSelectionMenuManager::modeText);
    b.field("modeSummaryText", &LevelSelectionMenuManager::modeSummaryText);
    b.method("Back", &LevelSelectionMenuManager::Back);
    b.method("WatchVideoForLevel", &LevelSelectionMenuManager::WatchVideoForLevel);
    b.method("LeftPanel", &LevelSelectionMenuManager::LeftPanel);
    b.method("RightPanel", &LevelSelectionMenuManager::RightPanel);
  });
}
