// engine/ui/Slider.h — a value between minValue and maxValue set by dragging its handle along the
// slide area (the handle's parent rect, else the fill's parent, else the slider's own rect).
//
// The value is kept within the range (and rounded with wholeNumbers) whenever it is read or set,
// so a template may set value before the range. Every change of the value raises onValueChanged
// with the new value, whether it came from a drag or from setValue; setValueWithoutNotify changes
// it silently. A range with minValue above maxValue works as the same range running backwards.
// A press on the handle (or on the slide area within handleReach of the handle's centre) takes it
// where the pointer is, without a jump. A press elsewhere on the slide area jumps the value there
// (to an end when within endSnap of it), unless jumpToPress is off: then it leaves the value
// alone, its drag moves nothing, and it is counted in missedPresses(). acceptsPress, when set, is
// asked on each press and each drag: false leaves the press out (as if it fell beside the slider)
// and lets go of a press the slider had. The fill rect spans from the start to the value along the
// direction and the handle sits at the value (their anchors are set on each change and each frame).
// Dependencies: engine/data (FloatEvent), Selectable.
#pragma once

#include "engine/core/SceneObject.h"
#include "engine/data/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
 public:
  Ref<SceneObject> fillRect;
  Ref<SceneObject> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  FloatEvent onValueChanged;
  bool jumpToPress = true;
  float handleReach = 0;  // slide-area units along the axis
  float endSnap = 0;      // slide-area units: a jump this near an end goes to the end
  bool (*acceptsPress)(const Slider&, const PointerEventData&) = nullptr;

  // Presses on the slide area that jumpToPress being off left alone, so far.
  uint32_t missedPresses() const { return missedPresses_; }
  // Whether a press has the slider now (took the handle or jumped it) and its drag moves it.
  bool dragging() const { return dragPointer_ != kNoPointer; }

  float value() const { return constrain(value_); }
  // Also the setter data binds to ("setValue" in the registry): raises onValueChanged on a change.
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  // 0 at minValue, 1 at maxValue (0 when the range is empty).
  float normalizedValue() const;
  void setNormalizedValue(float t);
  // The raw stored value, as data sets it (no event).
  float storedValue() const { return value_; }
  void setStoredValue(float v) { value_ = v; }
  // The rect the handle slides along.
  SceneObject* slideArea() const;

  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void onDrag(const PointerEventData& e) override;
  bool usesDragThreshold() const override { return false; }
  void onEnable() override { updateVisuals(); }
  void lateUpdate() override;

 private:
  float constrain(float v) const;
  void set(float v, bool notify);
  bool axisIsVertical() const;
  bool reversed() const;
  void dragTo(Vec2 screen, const Camera* cam, float snap = 0);
  bool takesHandle(const PointerEventData& e);
  void updateVisuals();

  float value_ = 0;
  float grabOffset_ = 0;  // along the axis, in slide-area units: where the handle was taken
  static constexpr int kNoPointer = -2;
  int dragPointer_ = kNoPointer;
  uint32_t missedPresses_ = 0;
};

}  // namespace engine
