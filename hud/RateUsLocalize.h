// hud/RateUsLocalize.h — the rate-us popup ("MenusNew/SubMenusNew/RateUs"), shown over the level
// complete screen. Five stars and Never / Later / Skip / Review; each answer is only recorded and
// leads back to the level complete state, then the popup removes itself (it is no state's popup,
// so the router does not). Rating does not leave the game. Only the first answer counts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ResourceRefs.h"
#include "engine/ui/Image.h"

class RateUsLocalize : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> stars;  // left to right
  engine::SpriteRef filledStar;

  static constexpr float kRateDelay = 0.5f;

  void start() override;

  void onClickStar1() { fillStars(1); }
  void onClickStar2() { fillStars(2); }
  void onClickStar3() { fillStars(3); }
  void onClickStar4() { fillStars(4); }
  void onClickStar5() { fillStars(5); }
  void fillStars(int num);
  void emptyStars() {}
  void RateUs();
  void ReviewClicked();
  void NeverClicked();
  void LaterClicked();
  void SkipClicked();

  static void registerType();

 private:
  bool answer();
  void backToLevelComplete();

  bool answered_ = false;
  bool closed_ = false;
};
