// core/SaveandLoad.h — a small save component kept for scene data: Save does nothing, Load reads
// only the coin balance back. The game's real save is UserPrefs.
#pragma once

#include "engine/core/Component.h"

class SaveandLoad : public engine::Component {
 public:
  void Save() {}
  void Load();  // UserPrefs::totalCoins from "totalCoins" (0 to kMaxCoins), the current balance as default

  static void registerType();
};
