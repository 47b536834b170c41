// engine/render/NullRenderer.h — a renderer that draws nothing: it counts what it was given, for
// tests and for runs without any video. Screenshots are refused with a reason.
// Dependencies: Renderer.
#pragma once

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(Vec2 size = {1280, 720}) : size_(size) {}
  void setOutputSize(Vec2 size) { size_ = size; }

  Vec2 outputSize() const override { return size_; }
  void beginFrame(Color, const Rect* = nullptr) override {}
  void draw(const DrawList& list) override;
  void endFrame() override { ++stats_.frames; }
  bool saveScreenshot(const std::string& path, std::string* error) override;
  RenderStats stats() const override { return stats_; }

  // The last list drawn, for tests that look at what would be on screen.
  const DrawList& lastList() const { return last_; }

 private:
  Vec2 size_;
  RenderStats stats_;
  DrawList last_;
};

}  // namespace engine
