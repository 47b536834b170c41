// Which template root names stand for a menu screen: the one list the menu router enters states
// by and the data checks accept menus by.
#include <gtest/gtest.h>

#include <optional>

#include "core/GameState.h"
#include "game/DataRules.h"

namespace {

TEST(MenuStates, ARootNameStandsForAMenuScreenInAnyCaseAndNoOtherStateDoes) {
  struct Case {
    const char* root;
    std::optional<GameState> state;
  } cases[] = {
      {"MainMenu", GameState::MAINMENU},
      {"LevelSelectionMenu", GameState::LEVELSELECTIONMENU},
      {"EPISODEMENU", GameState::EPISODEMENU},
      {"loading", GameState::LOADING},
      {"GamePlay", std::nullopt},  // a state, but no menu
      {"Paused", std::nullopt},    // a popup's state
      {"Level1", std::nullopt},    // no state at all
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(menuStateFromName(c.root), c.state) << c.root;
    EXPECT_EQ(IsMenuName(c.root), c.state.has_value()) << c.root;
  }
}

}  // namespace
