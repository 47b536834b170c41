// The event trigger: pointer events and trigger contacts of its object raise the calls bound in
// data, contacts only with objects of its tag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/TemplateLoader.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/ContactSystem.h"
#include "engine/testing/Harness.h"
#include "engine/testing/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// Loads a small board from a JSON template, lets the pad's trigger call back into it and compares
// the words heard with an exact ordered list. The template can name Tally because the test
// registers it first. Every binding calls Note with a word of its own, so one list shows both
// which events fired and in what order; it is cleared between the tap and the contact checks.
struct Tally : Component {
  std::vector<std::string> heard;
  void Note(const std::string& what) { heard.push_back(what); }
};

std::string note(const char* what) {
  // The "." target reaches the board root, where the Tally sits, although the trigger is on the
  // pad. The word goes into the JSON unescaped, so it must hold no quote or backslash.
  return std::string(R"([{"target": ".", "type": "Tally", "method": "Note", "arg": ")") + what + R"("}])";
}

TEST(EventTriggerTest, PointerEventsAndTaggedContactsRaiseTheirBindings) {
  registerUiTypes();
  registerPhysicsTypes();
  registerComponent<Tally>("Tally", [](auto& b) { b.method("Note", &Tally::Note); });
  engine::testing::Harness h;
  engine::testing::UiDriver drv(h);
  SceneObject& canvas = h.world().createObject("Canvas");
  canvas.addComponent<Canvas>();

  // Left open after the last key: each use appends its position and the closing brace.
  const std::string box =
      R"("rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [100, 100], "anchoredPosition": )";
  const std::string text = R"({"name": "Board", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"type": "Tally"}],
    "children": [
      {"name": "Pad", )" + box +
                           R"([300, 300]}, "components": [{"type": "Image"}, {"type": "BoxTrigger2D"},
        {"type": "EventTrigger", "contactTag": "Tool", "onPointerDown": )" +
                           note("down") + R"(, "onPointerUp": )" + note("up") + R"(, "onPointerClick": )" +
                           note("click") + R"(, "onPointerEnter": )" + note("in") + R"(, "onPointerExit": )" +
                           note("out") + R"(, "onTriggerEnter": )" + note("enter") + R"(, "onTriggerExit": )" +
                           note("exit") + R"(}]},
      {"name": "Tool", "tag": "Tool", )" +
                           box + R"([900, 300]}, "components": [{"type": "BoxTrigger2D"}]},
      {"name": "Stray", )" +
                           box + R"([900, 600]}, "components": [{"type": "BoxTrigger2D"}]}]})";
  std::vector<std::string> errors;
  auto tree = TemplateLoader::loadTemplate(text, {"fx/Board.json"}, "Board", errors);
  ASSERT_TRUE(tree) << errors[0];
  SceneObject& board = h.world().adopt(std::move(tree), &canvas);
  auto& heard = board.getComponent<Tally>()->heard;
  h.frame();

  drv.tap("Canvas/Board/Pad");
  h.frame();
  EXPECT_EQ(heard, (std::vector<std::string>{"in", "down", "up", "click", "out"}));
  heard.clear();

  auto moveTo = [&](const char* name, float x, float y) {
    board.findChild(name)->transform().anchoredPosition = {x, y};
    h.frames(3);  // past a physics step
  };
  // Pad and Stray are both 100 wide and now 20 apart, so they do overlap: the silence comes from
  // the missing tag, not from a miss.
  moveTo("Stray", 320, 300);  // untagged: not heard
  EXPECT_TRUE(heard.empty());
  moveTo("Tool", 340, 300);
  moveTo("Tool", 900, 300);
  // Stray still lies on the pad here, so this list also shows that its contact stays unheard.
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
