// engine/physics/TriggerArea.h — common base of the box trigger areas. An area joins its world's
// contact pass when it is first activated (installing the pass if needed) and takes part in every
// physics step while it is enabled on an active object. Destroying an area ends its contacts at
// once, while both objects still exist.
// Dependencies: engine/core, BroadPhase (TriggerBox).
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/physics/BroadPhase.h"

namespace engine {

class TriggerArea : public Component {
 public:
  // When false the box is the object's layout rect; when true `size` of the subclass replaces it.
  bool overrideSize = false;

  virtual bool is3D() const = 0;
  // The area's axis-aligned bounds in world units (rotation and scale of the hierarchy applied).
  virtual TriggerBox worldBox() const = 0;

  // Identity inside the contact pass (0 before the area joined one).
  uint32_t contactId() const { return contactId_; }

  void awake() override;
  void onDestroy() override;

 protected:
  // Bounds of a local rectangle (centre and half size in the object's own units) in world units.
  TriggerBox boxOfLocalRect(Vec2 centre, Vec2 half) const;
  // The centre and half size of the layout rect, or of the override.
  void localExtent(Vec2 overrideSize, Vec2 offset, Vec2& centre, Vec2& half) const;

 private:
  friend class ContactPass;
  uint32_t contactId_ = 0;
};

}  // namespace engine
