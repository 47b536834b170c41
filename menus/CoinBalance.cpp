/*
 * Polls the balance each frame and eases the displayed figure towards it. `shown_` is the figure
 * on screen, and `from_` and `target_` are the ends of the current count; start() sets them equal,
 * so the first figure appears without counting.
 */
#include "menus/CoinBalance.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"

std::string CoinBalance::format(int coins) {
  // Widened first, because the lowest int has no positive counterpart in int.
  const std::string digits = std::to_string(std::abs(static_cast<long long>(coins)));
  std::string out = coins < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // In 12345 the comma falls at i = 2, where three digits remain; i > 0 prevents a leading one
    // in 123.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void CoinBalance::show(int coins) {
  shown_ = coins;
  if (engine::Text* t = amountText.get()) t->setText(format(coins));
}

void CoinBalance::start() {
  from_ = target_ = UserPrefs::totalCoins;
  elapsed_ = countSeconds;
  show(target_);
}

void CoinBalance::update() {
  if (UserPrefs::totalCoins != target_) {
    // A new change starts from the figure on screen, so the count never jumps back.
    from_ = shown_;
    target_ = UserPrefs::totalCoins;
    elapsed_ = 0;
  }
  if (shown_ == target_) return;
  elapsed_ += world()->time().unscaledDeltaTime;
  const float t = countSeconds > 0 ? std::clamp(elapsed_ / countSeconds, 0.f, 1.f) : 1.f;
  // Halfway through the time, 1 - 0.5 * 0.5 = 0.75, so a count from 100 to 200 shows 175.
  const double eased = 1 - (1 - t) * (1 - t);  // quick start, soft landing
  show(t >= 1 ? target_ : from_ + static_cast<int>(std::lround((target_ - from_) * eased)));
}

void CoinBalance::registerType() {
  engine::registerComponent<CoinBalance>("CoinBalance", [](auto& b) {
    b.field("amountText", &CoinBalance::amountText);
    b.field("countSeconds", &CoinBalance::countSeconds);
  });
}
