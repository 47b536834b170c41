/*
 * Answers the script runner's questions about the screen from the live UI of the world it holds:
 * an object's rectangle, the pixel position of a layout point, and the two ends of a slider's
 * range. Each answer is worked out afresh and nothing is cached.
 */
#include "engine/platform/ScriptUiBridge.h"

#include <cmath>

#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::optional<Rect> ScriptUiBridge::screenRect(const SceneObject& obj) {
  if (!obj.activeInHierarchy()) return std::nullopt;  // not drawn, so nowhere to point at
  // An object made during the last frame has not been laid out yet.
  if (UiSystem* ui = ui::system(world_)) ui->layoutCanvases();
  Rect r = ui::screenRect(obj);
  // One NaN or infinite member spoils the whole rectangle, so it counts as having none.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return std::nullopt;
  return r;
}

Vec2 ScriptUiBridge::referenceToScreen(Vec2 reference) {
  UiSystem* ui = ui::system(world_);
  if (!ui) return reference;
  // The fitted layout is centred: the spare width or height is split between the two edges.
  constexpr Vec2 kLayout{1280, 720};
  float s = ui->referenceScale();
  // With scale 1 on a 1600×720 screen, 320 pixels of width are spare: reference x 0 lands at 160,
  // and 1280 at 1440.
  return (ui->screenSize() - kLayout * s) * 0.5f + reference * s;
}

std::optional<SliderGeometry> ScriptUiBridge::slider(SceneObject& obj) {
  Slider* s = obj.getComponent<Slider>();
  if (!s) s = obj.getComponentInChildren<Slider>();
  if (!s) return std::nullopt;
  SceneObject* area = s->slideArea();
  if (!area) return std::nullopt;
  SliderGeometry g;
  g.value = s->value();
  g.minValue = s->minValue;
  g.maxValue = s->maxValue;
  g.wholeNumbers = s->wholeNumbers;
  Affine2D toScreen = ui::screenMatrix(*area);
  Rect r = area->localRect();
  Vec2 c = r.center();
  bool vertical = s->direction == SliderDirection::BottomToTop || s->direction == SliderDirection::TopToBottom;
  bool reversed = s->direction == SliderDirection::RightToLeft || s->direction == SliderDirection::TopToBottom;
  Vec2 start = vertical ? Vec2{c.x, r.y} : Vec2{r.x, c.y};
  Vec2 end = vertical ? Vec2{c.x, r.yMax()} : Vec2{r.xMax(), c.y};
  // For a reversed slider minValue sits at the right or top end, so the ends trade places before
  // they become atMin and atMax.
  if (reversed) std::swap(start, end);
  g.atMin = toScreen.apply(start);
  g.atMax = toScreen.apply(end);
  SceneObject* handle = s->handleRect.get();
  if (handle && handle->activeInHierarchy())
    g.handle = ui::screenMatrix(*handle).apply(handle->localRect().center());
  else
    g.handle = lerp(g.atMin, g.atMax, s->normalizedValue());
  return g;
}

}  // namespace engine
