// menus/NewEpisodeUnlocked.h — the component of the new-episode popup
// ("MenusNew/SubMenusNew/NewEpisodeUnlocked"); the popup needs no behaviour of its own.
#pragma once

#include "engine/core/Component.h"

class NewEpisodeUnlocked : public engine::Component {
 public:
  static void registerType();
};
