// menus/FailureNotice.h — the short notice shown when game data fails to load (a menu, a popup, a
// level, a scene): it says what could not be opened, the log says why. It is a top-level overlay
// kept across scene loads, so it survives the way back (the menus scene reloading under it), and it
// goes when its button is tapped or the back key is pressed (the router's back key closes it
// first; before the router runs, on the splash, the notice takes the key itself). When there is nothing to go back to
// (the first menus cannot start), its button quits the game instead.
//   FailureNotice::Show("This operation could not be opened.", FailureNotice::After::Close);
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class FailureNotice : public engine::Component {
 public:
  static constexpr const char* kTemplate = "MenusNew/SubMenusNew/FailureNotice";
  enum class After { Close, Quit };

  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::Text> buttonLabel;
  bool quits = false;

  // Shows the notice with `message` (one notice at a time: a second replaces the first's text).
  // Null when its template cannot be made; the failure is then only in the log.
  static FailureNotice* Show(const std::string& message, After after);
  static bool IsShowing();

  void update() override;
  void OnButton();
  // The back key's step while the notice is up: closes it (or quits, as its button would).
  void OnBack();

  static void registerType();
};
