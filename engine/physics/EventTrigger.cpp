/*
 * Raises the event for a contact unless a non-empty contactTag rules the other object out.
 */
#include "engine/physics/EventTrigger.h"

#include "engine/core/SceneObject.h"

namespace engine {

void EventTrigger::contact(SceneObject& other, const BoundEvent& event) const {
  if (contactTag.empty() || other.compareTag(contactTag)) event.invoke();
}

}  // namespace engine
