// services/GAManager.h — the game's one entry point for analytics. Screens and procedures report
// what the player does as design events ("MainMenu:Play", "LevelStart:Level3:NameForeArmInjury").
// Nothing is sent anywhere: the events only reach the on-device recorder (DesignEventRecorder),
// and no behaviour of the game depends on them.
#pragma once

#include <string>

#include "core/SingeltonBase.h"

class GAManager : public SingeltonBase<GAManager> {
 public:
  void LogDesignEvent(const std::string& eventName);
  // Severity names "critical", "debug", "error", "info" and "warning" are recognised; every error
  // event is dropped. In the one-store build flavour it returns before looking at the text.
  void LogErrorEvent(const std::string& error);
  void LogResourceEvent(bool isSink, const std::string& currencyType, float amount, const std::string& eventName,
                        const std::string& itemId);

  static void registerType();
};
