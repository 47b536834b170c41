/*
 * Holds the switching-off half of the delayed notifications and the names they are reached by.
 * Enabling and disabling only schedule; the Fire methods run later and invoke the bound events.
 */
#include "effects/EnableEvents.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "services/HostAdBridge.h"

// With a delay of 2, hiding at 5 s fires at 7 s, even if the object is shown again at 6.
void EnableEvents::onDisable() {
  // An object going away takes its scheduled calls with it; nothing to fire then.
  if (!object().isDestroying()) schedule("FireDisableEvents", TimeToFireDisableEvents);
}

// Keeps no state; it is registered below so that it can be reached by name.
void EnableEvents::RequestNativeAd() { HostAdBridge::RequestNativeAd(); }

void EnableEvents::registerType() {
  engine::registerComponent<EnableEvents>("EnableEvents", [](auto& b) {
    b.field("TimeToFireEnableEvents", &EnableEvents::TimeToFireEnableEvents);
    b.field("OnObjectEnableEvents", &EnableEvents::OnObjectEnableEvents);
    b.field("TimeToFireDisableEvents", &EnableEvents::TimeToFireDisableEvents);
    b.field("OnObjectDisableEvents", &EnableEvents::OnObjectDisableEvents);
    b.method("FireEnableEvents", &EnableEvents::FireEnableEvents);
    b.method("FireDisableEvents", &EnableEvents::FireDisableEvents);
    b.method("RequestNativeAd", &EnableEvents::RequestNativeAd);
  });
}
