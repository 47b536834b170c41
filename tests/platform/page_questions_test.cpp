// What the web page may ask the running game: where an object is (as fractions of the screen from
// its top-left corner), a game print command, and the answers to questions that have none.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/PageQuestions.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

TEST(PageQuestionsTest, WhereAnswersFractionsFromTheTopLeftAndPrintRunsTheGamesCommand) {
  engine::testing::Harness h;
  ui::install(h.world()).setScreenSize({1280, 720});
  SceneObject& canvas = h.world().createObject("Canvas");
  canvas.addComponent<Canvas>();
  // 128×72 with its lower-left corner at 10% across and 80% up: its top edge is 10% from the top.
  SceneObject& button = h.world().createObject("Button", &canvas);
  Transform& t = button.transform();
  t.isRect = true;
  t.anchorMin = t.anchorMax = {0, 0};
  t.pivot = {0, 0};
  t.anchoredPosition = {128, 576};
  t.sizeDelta = {128, 72};
  button.addComponent<Image>();
  SceneObject& hidden = h.world().createObject("Hidden", &canvas);
  hidden.setActive(false);
  h.frame();

  std::map<std::string, ScriptRunner::PrintCommand> prints;
  prints["state"] = [](World&, const std::vector<std::string>&, std::ostream& out, std::string&) {
    out << "{\"gameState\":\"GAMEPLAY\"}\n";
    return true;
  };
  prints["broken"] = [](World&, const std::vector<std::string>&, std::ostream&, std::string& error) {
    error = "no level";
    return false;
  };
  auto ask = [&](const std::string& what, const std::string& arg) {
    return answerPageQuestion(h.world(), prints, what, arg);
  };
  EXPECT_EQ(ask("where", "**/Button"), R"({"x":0.1,"y":0.1,"w":0.1,"h":0.1})");
  EXPECT_EQ(ask("where", "**/Hidden"), "");  // not drawn: nowhere to tap
  EXPECT_EQ(ask("where", "Canvas/Nothing"), "");
  EXPECT_EQ(ask("where", "a//b").rfind("error: ", 0), 0u);
  EXPECT_EQ(ask("print", "state"), R"({"gameState":"GAMEPLAY"})");
  EXPECT_EQ(ask("print", "broken"), "error: no level");
  EXPECT_EQ(ask("print", "nothing"), "error: no print command 'nothing'");
  EXPECT_EQ(ask("tap", "**/Button"), "error: no question 'tap'");
}
