// services/CustomBroadCastRecieverManager.h — receives the install-referrer text that the host
// platform delivers after installation (it calls ProceedCallBack by name) and writes it to the
// engine log. Its object survives scene loads.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

class CustomBroadCastRecieverManager : public engine::Component {
 public:
  void awake() override;
  // Logs the referrer after a fixed prefix. A missing text logs "Exception caught ..." as an
  // error instead; nothing escapes to the caller.
  void ProceedCallBack(std::optional<std::string> args);
  void ProceedCallBack(const std::string& args) { ProceedCallBack(std::optional<std::string>(args)); }
  void getReferrer() {}

  static void registerType();
};
