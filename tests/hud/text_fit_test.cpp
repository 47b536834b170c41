// Every line the nurse says and every task message fits its panel: measured with the fonts the
// game draws with, wrapped as the renderer wraps, at the three screen shapes and both text sizes,
// in its Drag wording and in its Tap to place wording.
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/LevelManager.h"
#include "core/LevelTable.h"
#include "core/TapWordings.h"
#include "core/UserPrefs.h"
#include "engine/render/sdl/FontLibrary.h"
#include "engine/render/sdl/TextCache.h"
#include "engine/ui/UiSystem.h"
#include "hud/DialogueSystem.h"
#include "hud/MessageBox.h"
#include "hud/Timer.h"
#include "surgery/DragHandlerStitching.h"
#include "surgery/ScalpelSlider.h"

namespace {

// The texts data shows in the message box: task messages, a slider's drag hint and the arguments of
// ShowMessage calls.
void collectMessages(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items())
      if ((key == "Message" || key == "message" || key == "dragHint") && value.is_string() &&
          !value.get<std::string>().empty())
        out.insert(value.get<std::string>());
    if (j.value("method", "") == "ShowMessage" && j.contains("arg") && j["arg"].is_string()) out.insert(j["arg"]);
  }
  if (j.is_object() || j.is_array())
    for (const auto& child : j) collectMessages(child, out);
}

std::set<std::string> messagesOf(const engine::Resources& res, const std::string& path) {
  std::set<std::string> out;
  std::ifstream in(res.root() / (path + ".json"));
  collectMessages(nlohmann::json::parse(in, nullptr, false), out);
  return out;
}

class TextFitTest : public HudTest {
 protected:
  // Whether `text` fits the label's rect as drawn at the current screen size.
  void expectFits(const std::string& text, const engine::Text& label, float scale) {
    const engine::Rect rect = engine::ui::screenRect(label.object());
    const int px = static_cast<int>(std::lround(label.fontSize * scale));
    const engine::TextBlockSize size = engine::measureTextBlock(fonts_, text, label.font, label.fontStyle, px,
                                                                label.wrap ? static_cast<int>(std::lround(rect.w)) : 0,
                                                                label.lineSpacing);
    ASSERT_GT(size.height, 0) << "the font opens";
    EXPECT_LE(size.height, rect.h + 0.5f)
        << '"' << text << "\" takes " << size.lines << " lines in " << label.object().path();
    EXPECT_LE(size.width, rect.w + 0.5f) << '"' << text << '"';
  }
  // The text and its Tap to place wording, if it has one.
  void expectBothFit(const std::string& text, const engine::Text& label, float scale) {
    expectFits(text, label, scale);
    if (const std::string* tap = tapwordings::lookup(text)) expectFits(*tap, label, scale);
  }
  engine::FontLibrary fonts_;
};

TEST_F(TextFitTest, EveryNurseLineAndTaskMessageFitsItsPanel) {
  std::string error;
  ASSERT_TRUE(fonts_.init(&error)) << error;
  std::set<std::string> shared;
  for (const char* part : {"SideTray", "TraySlot", "CutTraySlot", "CuttingTraySlot", "EndPanel"})
    for (const std::string& m : messagesOf(h().resources(), std::string("Levels/Shared/") + part)) shared.insert(m);
  // The code's own messages in the same box: a missed stitch and a blade off its line say what to do.
  shared.insert(ScalpelSlider::kSteadyMessage);
  shared.insert(DragHandlerStitching::kBesideMessage);
  shared.insert(DragHandlerStitching::kShortMessage);
  const struct { float w, h; } shapes[] = {{1280, 720}, {2400, 1080}, {1024, 768}};
  for (int n = 1; n <= 11; ++n) {
    const std::string path(LevelTable::at(n)->path);
    std::set<std::string> messages = messagesOf(h().resources(), path);
    messages.insert(shared.begin(), shared.end());
    for (bool large : {false, true}) {
      for (const auto& shape : shapes) {
        SCOPED_TRACE(path + (large ? ", large text at " : " at ") + std::to_string(int(shape.w)) + "x" +
                     std::to_string(int(shape.h)));
        UserPrefs::isLargeText = large;
        ui().setScreenSize({shape.w, shape.h});
        const float scale = std::min(shape.w / 1280, shape.h / 720);
        engine::SceneObject* level = h().instantiate(path);
        ASSERT_TRUE(level);
        h().frame();
        MessageBox* box = MessageBox::get();
        ASSERT_TRUE(box);
        box->ShowMessage("");
        h().frame();
        for (const std::string& m : messages) expectBothFit(m, *box->text, scale);
        auto* dialogue = h().require(level->name() + "/Dialogue").getComponent<DialogueSystem>();
        for (const std::string& line : dialogue->dialogues) expectBothFit(line, *dialogue->dialogueText, scale);
        for (const std::string& line : dialogue->gentleDialogues) expectBothFit(line, *dialogue->dialogueText, scale);
        // The clock's widest reading stays clear of the heart beside it.
        engine::SceneObject& display = h().require(level->name() + "/TimerDisplay", true);
        display.setActive(true);
        h().frame();
        for (const char* reading : {" 00:00", "+0:00", Timer::kNoClockText})
          expectFits(reading, *h().require(level->name() + "/TimerDisplay/Clock").getComponent<engine::Text>(), scale);
        world().destroy(level);
        h().frame();
      }
    }
  }
}

}  // namespace
