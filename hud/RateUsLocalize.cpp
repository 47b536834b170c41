#include "hud/RateUsLocalize.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/UserPrefs.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "hud/ResultActions.h"
#include "menus/SubMenusManager.h"

void RateUsLocalize::start() { SubMenusManager::Instance().EnableBackground(); }

bool RateUsLocalize::answer() {
  if (answered_) return false;
  answered_ = true;
  return true;
}

void RateUsLocalize::fillStars(int num) {
  if (!answer()) return;
  const size_t n = static_cast<size_t>(std::clamp(num, 0, static_cast<int>(stars.size())));
  for (size_t i = 0; i < n; ++i)
    if (engine::Image* star = stars[i].get()) star->sprite = filledStar;
  schedule("RateUs", kRateDelay);
}

void RateUsLocalize::backToLevelComplete() {
  if (closed_) return;
  closed_ = true;
  GameManager::Instance().ChangeState(SoundState::BUTTONCLICKSOUND, GameState::LEVELCOMPLETE);
  world()->destroy(object().root());
}

void RateUsLocalize::RateUs() {
  UserPrefs::isRatesUS = true;
  result::FreeResources();
  backToLevelComplete();
}

void RateUsLocalize::ReviewClicked() {
  if (!answer()) return;
  UserPrefs::isRatesUS = true;
  RateUs();
}

void RateUsLocalize::NeverClicked() {
  if (!answer()) return;
  UserPrefs::isRatesUS = true;
  backToLevelComplete();
}

void RateUsLocalize::LaterClicked() {
  if (answer()) backToLevelComplete();
}

void RateUsLocalize::SkipClicked() {
  if (answer()) backToLevelComplete();
}

void RateUsLocalize::registerType() {
  engine::registerComponent<RateUsLocalize>("RateUsLocalize", [](auto& b) {
    b.field("stars", &RateUsLocalize::stars);
    b.field("filledStar", &RateUsLocalize::filledStar);
    b.method("onClickStar1", &RateUsLocalize::onClickStar1);
    b.method("onClickStar2", &RateUsLocalize::onClickStar2);
    b.method("onClickStar3", &RateUsLocalize::onClickStar3);
    b.method("onClickStar4", &RateUsLocalize::onClickStar4);
    b.method("onClickStar5", &RateUsLocalize::onClickStar5);
    b.method("fillStars", &RateUsLocalize::fillStars);
    b.method("emptyStars", &RateUsLocalize::emptyStars);
    b.method("RateUs", &RateUsLocalize::RateUs);
    b.method("ReviewClicked", &RateUsLocalize::ReviewClicked);
    b.method("NeverClicked", &RateUsLocalize::NeverClicked);
    b.method("LaterClicked", &RateUsLocalize::LaterClicked);
    b.method("SkipClicked", &RateUsLocalize::SkipClicked);
  });
}
