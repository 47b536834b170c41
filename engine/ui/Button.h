// engine/ui/Button.h — a selectable that raises onClick when a pointer is pressed and released
// over it while it is interactable. onClick holds the calls bound in data and the listeners
// added in code (onClick.addListener), raised in that order.
// Dependencies: engine/data (BoundEvent), Selectable.
#pragma once

#include "engine/data/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
 public:
  BoundEvent onClick;

  // Raises onClick as a click would (only while interactable).
  void press();
  void onPointerClick(const PointerEventData& e) override;
};

}  // namespace engine
