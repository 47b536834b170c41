// The small behaviours where a player feels them, on the shared templates: the main menu's Play
// and the level selection's Operate pulse, a tap on the side tray's background says what to do,
// and the end panel grows in.
#include <algorithm>

#include "../menus/MenuFixture.h"
#include "engine/ui/UiSystem.h"
#include "hud/MessageBox.h"
#include "surgery/ApendixManager.h"

namespace {

class SharedPartsTest : public MenuTest {};

TEST_F(SharedPartsTest, PlayAndOperatePulseTheTrayTellsWhatToDoAndTheEndPanelGrowsIn) {
  toMainMenu();
  engine::SceneObject& play = h().require("Managers/MainMenu(Clone)/Play");
  float lo = 10, hi = 0;
  for (int f = 0; f < 60; ++f) {
    h().frame();
    lo = std::min(lo, play.transform().scale.x);
    hi = std::max(hi, play.transform().scale.x);
  }
  EXPECT_GT(hi, 1.05f);
  EXPECT_LT(lo, 0.95f);

  ui().tap("Managers/MainMenu(Clone)/Play");
  h().frame();
  engine::SceneObject& operate = h().require("**/Case/Play");
  const float width = operate.transform().sizeDelta.x;
  h().seconds(0.35);
  EXPECT_GT(operate.transform().sizeDelta.x, width * 1.03f);

  ui().tap("**/Case/Play");
  ASSERT_TRUE(h().runUntil([&] { return state() == GameState::GAMEPLAY && shown("**/Intro/Case/Start"); }, 60 * 10));
  h().seconds(0.6);
  ui().tap("**/Intro/Case/Start");
  h().seconds(0.5);
  const engine::Rect tray = engine::ui::screenRect(h().require("**/Level1(Clone)/Surgery/Tray"));
  ui().tap(engine::Vec2{tray.center().x, tray.y + 20});
  ASSERT_TRUE(MessageBox::get()->messageBoxRect->activeInHierarchy());
  EXPECT_EQ(MessageBox::get()->text->text, "Tap the glowing instrument to pick it up.");

  ApendixManager::Instance()->CheckNextPanel();
  engine::SceneObject& end = h().require("**/Level1(Clone)/EndPanel");
  h().frame();
  EXPECT_LT(end.transform().scale.x, 0.6f);
  h().seconds(0.4);
  EXPECT_FLOAT_EQ(end.transform().scale.x, 1);
}

}  // namespace
