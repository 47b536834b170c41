// engine/ui/Slider.h — a value between minValue and maxValue set by dragging its handle along the
// slide area (the handle's parent rect, else the fill's parent, else the slider's own rect).
//
// The value is kept within the range (and rounded with wholeNumbers) whenever it is read or set,
// so a template may set value before the range. Every change of the value raises onValueChanged
// with the new value, whether it came from a drag or from setValue; setValueWithoutNotify changes
// it silently. A range with minValue above maxValue works as the same range running backwards.
// A press on the slide area outside the handle jumps the value there; a press on the handle keeps
// the handle where the pointer took it. The fill rect spans from the start to the value along the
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
  void dragTo(Vec2 screen, const Camera* cam);
  void updateVisuals();

  float value_ = 0;
  float grabOffset_ = 0;  // along the axis, in slide-area units: where the handle was taken
  int dragPointer_ = -2;
};

}  // namespace engine
