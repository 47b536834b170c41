// engine/ui/Selectable.h — base of the widgets a pointer operates (Button, Slider): the
// interactable flag, the colour tint of the target graphic per state, and the pointer state.
//
// A selectable is interactable when its flag is set and every canvas group above it allows
// interaction; otherwise it ignores pointers (it still blocks hits through its graphic, as the
// graphic's raycastTarget says). The tint of the target graphic (the Image on the same object
// when none is set) follows the state every frame: disabled, pressed (a pointer went down on it
// and is over it), highlighted (the mouse is over it) or normal.
// Dependencies: engine/core, PointerEvents, Graphic, CanvasGroup.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

enum class Transition : uint8_t { None, ColorTint };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;  // empty: the Image on this object
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void setInteractable(bool on) { interactable = on; }
  bool isInteractable() const;
  bool isPressed() const { return pressCount_ > 0 && overCount_ > 0; }
  Graphic* graphic() const;

  void onPointerDown(const PointerEventData& e) override;
  void onPointerUp(const PointerEventData& e) override;
  void onPointerEnter(const PointerEventData& e) override;
  void onPointerExit(const PointerEventData& e) override;
  void onDisable() override;
  void lateUpdate() override;

 protected:
  // Puts the tint for the current state on the target graphic now.
  void applyTint();

 private:
  int pressCount_ = 0;  // pointers pressed on it
  int overCount_ = 0;   // pointers over it
  bool mouseOver_ = false;
};

}  // namespace engine
