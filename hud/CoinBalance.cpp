/*
 * Rewrites the text only when the balance has changed; `showing_` forces the first write even if
 * the balance equals the initial -1.
 */
#include "hud/CoinBalance.h"

#include <string>

#include "core/UserPrefs.h"
#include "engine/data/TypeRegistry.h"

void CoinBalance::update() {
  engine::Text* t = text.get();
  if (!t || (showing_ && shown_ == UserPrefs::totalCoins)) return;
  shown_ = UserPrefs::totalCoins;
  showing_ = true;
  t->setText(std::to_string(shown_));
}

void CoinBalance::registerType() {
  engine::registerComponent<CoinBalance>("CoinBalance", [](auto& b) { b.field("text", &CoinBalance::text); });
}
