// effects/EnableEvents.h — delayed notifications when an object is switched on and off: each
// enabling schedules FireEnableEvents after TimeToFireEnableEvents seconds, each disabling
// FireDisableEvents after TimeToFireDisableEvents (scheduled calls run on while the object is
// hidden). Nothing is cancelled, so switching quickly on, off and on fires every one of them.
// Each notification carries its own delay as the float. Used for task-end reactions such as the
// tray coming back.
// Dependencies: engine/core, engine/data (FloatEvent), services/HostAdBridge.
#pragma once

#include "engine/core/Component.h"
#include "engine/data/BoundEvent.h"

class EnableEvents : public engine::Component {
 public:
  float TimeToFireEnableEvents = 0;
  engine::FloatEvent OnObjectEnableEvents;
  float TimeToFireDisableEvents = 0;
  engine::FloatEvent OnObjectDisableEvents;

  void onEnable() override { schedule("FireEnableEvents", TimeToFireEnableEvents); }
  void onDisable() override;
  void FireEnableEvents() { OnObjectEnableEvents.invoke(TimeToFireEnableEvents); }
  void FireDisableEvents() { OnObjectDisableEvents.invoke(TimeToFireDisableEvents); }
  void RequestNativeAd();

  static void registerType();
};
