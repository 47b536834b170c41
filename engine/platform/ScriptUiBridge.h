// engine/platform/ScriptUiBridge.h — the automation runner's view of the real UI: where objects
// are on screen (through their canvas and camera, laid out first), where a point of the fitted
// 1280×720 layout falls on the screen, and sliders.
// Dependencies: engine/ui (UiSystem, Slider), ScriptRunner.
#pragma once

#include "engine/platform/ScriptRunner.h"

namespace engine {

class ScriptUiBridge final : public ScriptUi {
 public:
  explicit ScriptUiBridge(World& world) : world_(world) {}
  std::optional<Rect> screenRect(const SceneObject& obj) override;
  Vec2 referenceToScreen(Vec2 reference) override;
  std::optional<SliderGeometry> slider(SceneObject& obj) override;

 private:
  World& world_;
};

}  // namespace engine
