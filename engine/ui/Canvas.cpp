/*
 * Derives a canvas's scale from the screen size and its outermost canvas's settings, and lays out
 * its tree on enable when the world has a UI system.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::scaleFor(Vec2 screen, Vec2 reference, CanvasScale mode) {
  // The negated comparisons reject NaN as well as zero and negative sizes.
  if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
  float sx = screen.x / reference.x, sy = screen.y / reference.y;
  // A 1600×720 screen over a 1280×720 reference gives 1.25 and 1; Fit takes 1, so both sides fit.
  float s = mode == CanvasScale::MatchWidth ? sx : mode == CanvasScale::MatchHeight ? sy : std::min(sx, sy);
  return std::isfinite(s) && s > 0 ? s : 1;
}

float Canvas::scaleFactor() const {
  const Canvas& root = rootCanvas();
  const World* w = world();
  const UiSystem* ui = w ? ui::system(*w) : nullptr;
  if (!ui) return 1;
  return scaleFor(ui->screenSize(), root.referenceResolution, root.scaleMode);
}

void Canvas::onEnable() {
  if (World* w = world())
    if (UiSystem* ui = ui::system(*w)) ui->layoutTree(object());
}

const Canvas& Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The climb doesn't stop at a match, so the last canvas found is the outermost.
  for (const SceneObject* o = objectPtr() ? object().parent() : nullptr; o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) root = c;
  return *root;
}

}  // namespace engine
