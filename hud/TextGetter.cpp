#include "hud/TextGetter.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"

void TextGetter::update() {
  if (!Get) return;
  engine::SceneObject* source = cutAndWoundManager.get();
  if (source && taskMessages)
    Collect(taskMessages(*source));
  else
    engine::Log::warn("TextGetter: no sequencer to read on " + object().path());
  Get = false;
}

void TextGetter::Collect(const std::vector<std::string>& messages) {
  instructions.clear();
  Text.clear();
  int counter = 0;
  for (const std::string& m : messages) {
    if (m.empty()) continue;
    ++counter;
    instructions.push_back(m);
    Text += std::to_string(counter) + ": " + m + "\n";
  }
}

void TextGetter::registerType() {
  engine::registerComponent<TextGetter>("TextGetter", [](auto& b) {
    b.field("cutAndWoundManager", &TextGetter::cutAndWoundManager);
    b.field("apendixManager", &TextGetter::apendixManager);
    b.field("instructions", &TextGetter::instructions);
    b.field("Text", &TextGetter::Text);
    b.field("Get", &TextGetter::Get);
  });
}
