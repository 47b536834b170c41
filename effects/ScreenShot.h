// effects/ScreenShot.h — a developer aid: the "k" key saves the frame as
// "<data folder>/Desktop/testscreen-<count>.png", the data folder being the one that holds the
// saved progress. The "Desktop" folder is made when missing; a write that fails (or a run with no
// data folder) is logged and the count stays, so the next press tries the same number again.
// Dependencies: engine/core, engine/platform (PlatformServices).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ScreenShot : public engine::Component {
 public:
  static constexpr const char* kKey = "k";

  int count = 0;

  void update() override;
  // Where shot number `n` goes under `dataFolder`, joined with exactly one separator each.
  static std::string shotPath(const std::string& dataFolder, int n);

  static void registerType();

 private:
  engine::Routine capture();
};
