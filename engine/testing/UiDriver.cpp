/*
 * Turns gestures into raw pointer events and runs the world as it goes. Each event passes through
 * send, which pushes it under the driver's pointer id and then runs one Harness frame, so a call
 * returns after its frames have run. Paths and objects become screen points before the gesture's
 * first event, so a target that moves meanwhile is not followed. The last point sent is kept:
 * stepped moves start from it, and release and cancel happen there.
 */
#include "engine/testing/UiDriver.h"

#include <stdexcept>
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

UiDriver::UiDriver(Harness& h, int pointerId) : h_(h), ui_(&ui::install(h.world())), id_(pointerId) {}

void UiDriver::setScreenSize(Vec2 pixels) { ui_->setScreenSize(pixels); }

// Laid out first: an object made during the last frame is on screen before the next layout pass.
Vec2 UiDriver::screenPoint(const SceneObject& obj) const {
  ui_->layoutCanvases();
  return ui::screenRect(obj).center();
}

Vec2 UiDriver::screenPoint(std::string_view path) const { return screenPoint(h_.require(path)); }

void UiDriver::send(PointerPhase phase, Vec2 at) {
  at_ = at;
  h_.world().input().pushPointer({id_, phase, at});
  h_.frame();
}

void UiDriver::tap(std::string_view path) { tapWhenTaken(screenPoint(path)); }
void UiDriver::tap(const SceneObject& obj) { tapWhenTaken(screenPoint(obj)); }

void UiDriver::tapWhenTaken(Vec2 screen) {
  // Gives up after 120 frames, two seconds at the default frame time, and the tap is then sent
  // even if the click would still be refused.
  for (int i = 0; i < 120 && ui_->events().clickRefusedAt(screen); ++i) h_.frame();
  tap(screen);
}

void UiDriver::tap(Vec2 screen) {
  press(screen);
  release(screen);
}

void UiDriver::press(std::string_view path) { press(screenPoint(path)); }
void UiDriver::press(Vec2 screen) { send(PointerPhase::Down, screen); }
void UiDriver::moveTo(Vec2 screen) { send(PointerPhase::Move, screen); }
void UiDriver::moveTo(Vec2 screen, int steps) {
  // Copied because every single move overwrites at_, which would shift the start of the line under
  // the loop. From x 0 to 100 in 4 steps the moves go to 25, 50, 75 and 100.
  Vec2 from = at_;
  steps = steps < 1 ? 1 : steps;
  for (int s = 1; s <= steps; ++s) moveTo(lerp(from, screen, static_cast<float>(s) / static_cast<float>(steps)));
}
void UiDriver::moveTo(std::string_view path, int steps) { moveTo(screenPoint(path), steps); }
void UiDriver::release() { send(PointerPhase::Up, at_); }
void UiDriver::release(Vec2 screen) { send(PointerPhase::Up, screen); }
void UiDriver::cancel() { send(PointerPhase::Cancel, at_); }

void UiDriver::drag(const std::vector<Vec2>& path, int steps) {
  if (path.empty()) return;
  steps = steps < 1 ? 1 : steps;
  press(path.front());
  // A path of one point skips this loop and is pressed and released in place. Three points at 8
  // steps take 18 frames: down, 16 moves, up.
  for (size_t i = 1; i < path.size(); ++i)
    for (int s = 1; s <= steps; ++s)
      moveTo(lerp(path[i - 1], path[i], static_cast<float>(s) / static_cast<float>(steps)));
  release(path.back());
}

void UiDriver::drag(std::string_view from, std::string_view to, int steps) {
  drag({screenPoint(from), screenPoint(to)}, steps);
}

void UiDriver::drag(std::string_view from, Vec2 to, int steps) { drag({screenPoint(from), to}, steps); }

float UiDriver::slide(std::string_view sliderPath, float value, int steps) {
  SceneObject& obj = h_.require(sliderPath);
  Slider* slider = obj.getComponent<Slider>();
  if (!slider) throw std::runtime_error("UiDriver::slide: no Slider on '" + std::string(sliderPath) + "'");
  SceneObject* area = slider->slideArea();
  bool vertical = slider->direction == SliderDirection::BottomToTop ||
                  slider->direction == SliderDirection::TopToBottom;
  bool reversed = slider->direction == SliderDirection::RightToLeft ||
                  slider->direction == SliderDirection::TopToBottom;
  float range = slider->maxValue - slider->minValue;
  // The fraction of the way from minValue to maxValue: with 0 to 10, a value of 7.5 gives 0.75, or
  // 0.25 once reversed. Values outside the range go to the nearer end, and an empty range avoids
  // the division.
  float t = range == 0 ? 0 : clamp01((value - slider->minValue) / range);
  if (reversed) t = 1 - t;
  Affine2D areaToScreen = ui::screenMatrix(*area);
  Rect r = area->localRect();
  // Where the value lies now and where it should go, along the slide axis through the handle.
  SceneObject* handle = slider->handleRect.get();
  Vec2 start;
  if (handle && handle->activeInHierarchy()) {
    start = screenPoint(*handle);
  } else {
    float now = slider->normalizedValue();
    if (reversed) now = 1 - now;
    start = areaToScreen.apply(vertical ? Vec2{r.center().x, r.y + now * r.h} : Vec2{r.x + now * r.w, r.center().y});
  }
  // The end point is worked out in the area's own space, changing only the slide axis, so the drag
  // follows the area even when it is rotated or scaled on screen.
  Vec2 startLocal = areaToScreen.inverse().apply(start);
  Vec2 endLocal = vertical ? Vec2{startLocal.x, r.y + t * r.h} : Vec2{r.x + t * r.w, startLocal.y};
  drag({start, areaToScreen.apply(endLocal)}, steps);
  return slider->value();
}

}  // namespace engine::testing
