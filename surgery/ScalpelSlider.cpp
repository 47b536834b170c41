/*
 * Turns a held or tapping finger into forward motion of the scalpel slider, and shows the pictures
 * of cutting, opening and closing. Each frame update serves the opening slider, then either a
 * tap's run or the finger, and both of these move the blade through setNormalizedValue. ChangeVal
 * and CutOpening answer the sliders' values: prevVal1 and prevVal hold the farthest value
 * accepted, and anything smaller is put back. The scalpel's end reports to CuttingPanelManager at
 * once, the opening's only after the organ's frames have played.
 */
#include "surgery/ScalpelSlider.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/CheckedIndex.h"
#include "core/ControlScheme.h"
#include "core/Slips.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/UiSystem.h"
#include "hud/MessageBox.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/Gestures.h"

namespace {
// A slider dragged to its end can stop a rounding step short of the maximum.
bool atEnd(const engine::Slider& s) {
  // The slack is a ten-thousandth of the range, but at least 0.0001: a slider from 0 to 10 is at
  // its end from 9.999 on.
  return s.value() >= s.maxValue - 1e-4f * std::max(1.0f, std::fabs(s.maxValue - s.minValue));
}

// A slider's line in its slide area's own units: a point is so far along it from the start and so
// far off it to one side.
struct SlideLine {
  const engine::Slider& s;
  engine::Rect r;
  bool vertical() const {
    return s.direction == engine::SliderDirection::BottomToTop || s.direction == engine::SliderDirection::TopToBottom;
  }
  bool reversed() const {
    return s.direction == engine::SliderDirection::RightToLeft || s.direction == engine::SliderDirection::TopToBottom;
  }
  float length() const { return vertical() ? r.h : r.w; }
  float along(engine::Vec2 p) const {
    const float d = vertical() ? p.y - r.y : p.x - r.x;
    return reversed() ? length() - d : d;
  }
  float across(engine::Vec2 p) const { return vertical() ? p.x - r.center().x : p.y - r.center().y; }
  engine::Vec2 at(float t) const {
    // The inverse of along for a fraction of the line: 0 is the start and 1 the end, whichever way
    // the slider runs.
    const float d = (reversed() ? 1 - t : t) * length();
    return vertical() ? engine::Vec2{r.center().x, r.y + d} : engine::Vec2{r.x + d, r.center().y};
  }
};
}  // namespace

void ScalpelSlider::start() {
  // The blade follows the finger (update); the slider's own press would jump it along the line.
  if (SclaperSlider) SclaperSlider->interactable = false;
}

void ScalpelSlider::update() {
  // Comes before the checks below, so the opening slider works even while the scalpel slider is
  // hidden or not set.
  if (engine::Slider* opening = cutOpeningSlider.get()) openingGesture_.apply(*opening);
  engine::Slider* s = SclaperSlider.get();
  engine::SceneObject* area = s ? s->slideArea() : nullptr;
  // Only the finger's hold is dropped here. runTo_ keeps its value, so a tap's run interrupted by
  // a pause goes on afterwards.
  if (!area || !s->object().activeInHierarchy() || world()->time().timeScale == 0) {
    bladeHeld_ = false;
    return;
  }
  if (runToTap(*s)) return;
  followFinger(*s);
}

void ScalpelSlider::followFinger(engine::Slider& s) {
  const engine::PointerState p = world()->input().primaryPointer();
  // The press that strayed is known by its order number. Without that test a finger sliding back
  // onto the line would take the blade again in the same stroke.
  if (!p.seen || !p.held || p.pressOrder == stoppedPress_ || !Gestures::fresh(*world(), p.id)) {
    bladeHeld_ = false;
    return;
  }
  engine::SceneObject& area = *s.slideArea();
  const SlideLine line{s, area.localRect()};
  const std::optional<engine::Vec2> finger = engine::ui::screenToLocal(area, p.position);
  // A line without length would be divided by further down; this form of the test turns away NaN
  // as well.
  if (!finger || !(line.length() > 0)) {
    bladeHeld_ = false;
    return;
  }
  const float tolerance = controlscheme::toleranceFactor();
  // Off the band, only a finger that has the blade stops it. A finger that never took it may
  // wander there with no slip counted.
  if (std::fabs(line.across(*finger)) > kLineBand * tolerance) {
    if (bladeHeld_) stopBlade(p.pressOrder);
    return;
  }
  const float along = line.along(*finger);
  const float blade = s.normalizedValue() * line.length();
  if (!bladeHeld_) {
    if (p.wentDown && along > blade + kEndReach && controlscheme::effective() == ControlScheme::TapToPlace) {
      // A tap ahead on the line: the blade runs there, and a tap near the end mark finishes it.
      runTo_ = along >= line.length() - kBladeReach * tolerance ? 1.0f : along / line.length();
      steadyAgain();
      return;
    }
    if (std::fabs(along - blade) > kBladeReach * tolerance) return;
    bladeHeld_ = true;
    steadyAgain();
  }
  // A finger behind the blade moves nothing but keeps its hold, so the cut goes on once it passes
  // the blade again.
  if (along <= blade) return;
  s.setNormalizedValue(along >= line.length() - kEndReach ? 1.0f : along / line.length());
}

bool ScalpelSlider::runToTap(engine::Slider& s) {
  if (runTo_ < 0) return false;
  bladeHeld_ = false;
  // The speed is fixed by the whole line, not by the distance to the tap: from 0.2 to 0.6 takes
  // 0.2 seconds.
  const float next = std::min(runTo_, s.normalizedValue() + world()->time().deltaTime / kTapRunSeconds);
  // The run is closed before the slider moves, so nothing set off by that move finds a finished
  // run still open.
  if (next >= runTo_) runTo_ = -1;
  s.setNormalizedValue(next);  // may end the task and hide the slider
  return true;
}

void ScalpelSlider::steadyAgain() {
  // Without this test the task's message would be shown again each time the blade is taken.
  if (!stopped_) return;
  stopped_ = false;
  CuttingPanelManager::Instance().ShowTaskMessage();
}

void ScalpelSlider::stopBlade(uint64_t press) {
  bladeHeld_ = false;
  stopped_ = true;
  stoppedPress_ = press;
  if (MessageBox* box = MessageBox::get()) box->ShowMessage(kSteadyMessage);
  SoundManager::Instance().PlaySoundEffect(stopSound);
  Slips::record(SlipKind::OffTheLine);
}

void ScalpelSlider::drawCut() {
  engine::Slider* s = SclaperSlider.get();
  engine::Image* cut = cutImage.get();
  engine::SceneObject* area = s ? s->slideArea() : nullptr;
  if (!cut || !area) return;
  cut->object().setActive(true);
  const SlideLine line{*s, area->localRect()};
  const engine::Affine2D toScreen = engine::ui::screenMatrix(*area);
  // Both points go from the slide area to the screen and from there into the image's own space, as
  // the two objects need not share position or scale.
  const auto from = engine::ui::screenToLocal(cut->object(), toScreen.apply(line.at(0)));
  const auto to = engine::ui::screenToLocal(cut->object(), toScreen.apply(line.at(s->normalizedValue())));
  const engine::Rect r = cut->object().localRect();
  if (!from || !to || !(r.w > 0)) return;
  // Revealed across from the side the line starts on, up to the blade.
  const bool fromLeft = from->x <= to->x;
  cut->fillMethod = engine::FillMethod::Horizontal;
  cut->fillOrigin = fromLeft ? 0 : 1;
  // With an image from -100 to 100 and the blade at 50, a line starting on the left fills (50 +
  // 100) / 200 = 0.75, one starting on the right (100 - 50) / 200 = 0.25. At the end the fill is
  // forced to 1, even if the line stops short of the image's edge.
  cut->setFillAmount(atEnd(*s) ? 1.0f : (fromLeft ? to->x - r.x : r.xMax() - to->x) / r.w);
}

void ScalpelSlider::ChangeVal() {
  engine::Slider* s = SclaperSlider.get();
  if (!s) return;
  if (s->value() < prevVal1) {
    // Silently: putting it back is not a move of the scalpel.
    s->setValueWithoutNotify(prevVal1);
  } else {
    prevVal1 = s->value();
    drawCut();
    // soundPlay stays true while soundPause waits, so a stream of small moves starts one sound per
    // kCutSoundPause instead of one per move.
    if (!soundPlay) {
      SoundManager::Instance().PlayCutSound();
      soundPlay = true;
      startRoutine(soundPause());
    }
  }
  if (atEnd(*s)) {
    if (dotedLines) dotedLines->setActive(false);
    CuttingPanelManager::Instance().EndTask();
    s->object().setActive(false);
  }
}

engine::Routine ScalpelSlider::soundPause() {
  co_await engine::Wait(kCutSoundPause);
  soundPlay = false;
}

void ScalpelSlider::CutOpening() {
  engine::Slider* s = cutOpeningSlider.get();
  if (!s) return;
  if (s->value() < prevVal) {
    s->setValueWithoutNotify(prevVal);
  } else {
    prevVal = s->value();
  }
  if (atEnd(*s)) {
    // The end can be reported again while the frames are playing; a second routine would end the
    // task twice.
    if (organOutStarted_) return;
    organOutStarted_ = true;
    if (animShow) animShow->object().setActive(true);
    startRoutine(organOut());
    return;
  }
  // The whole part picks the picture, so 3.7 shows number 3. The end has returned above and needs
  // no picture: a slider from 0 to 5 gets by with five. A value outside the list leaves the
  // picture as it is.
  const auto picture = checkedIndex(static_cast<long long>(std::floor(s->value())), cutOpeningSprites.size(),
                                    "ScalpelSlider.cutOpeningSprites");
  if (picture && cutOpeningImage) cutOpeningImage->sprite = cutOpeningSprites[*picture];
}

engine::Routine ScalpelSlider::organOut() {
  for (size_t i = 0; i < appendixOutSprites.size(); ++i) {
    if (animShow) animShow->sprite = appendixOutSprites[i];
    co_await engine::Wait(kOrganOutFrame);
  }
  // Reached after the last frame has had its wait, or at once when the list is empty.
  CuttingPanelManager::Instance().EndTask();
}

void ScalpelSlider::AppendixClose() {
  engine::SceneObject* root = object().root();
  if (root && root->name() == kNoClosingRoot) return;
  startRoutine(closing());
}

engine::Routine ScalpelSlider::closing() {
  if (animShow) animShow->object().setActive(true);
  for (size_t i = 0; i < appendixCloseSprites.size(); ++i) {
    if (animShow) animShow->sprite = appendixCloseSprites[i];
    co_await engine::Wait(kClosingFrame);
  }
  // The moving picture makes way for the still one. Unlike organOut, this routine ends no task.
  if (animShow) animShow->object().setActive(false);
  if (cutClosingImage) cutClosingImage->object().setActive(true);
}

void ScalpelSlider::registerType() {
  engine::registerComponent<ScalpelSlider>("ScalpelSlider", [](auto& b) {
    b.field("dotedLines", &ScalpelSlider::dotedLines);
    b.field("SclaperSlider", &ScalpelSlider::SclaperSlider);
    b.field("cutOpeningSlider", &ScalpelSlider::cutOpeningSlider);
    b.field("cutOpeningImage", &ScalpelSlider::cutOpeningImage);
    b.field("cutClosingImage", &ScalpelSlider::cutClosingImage);
    b.field("cutOpeningSprites", &ScalpelSlider::cutOpeningSprites);
    b.field("appendixOutSprites", &ScalpelSlider::appendixOutSprites);
    b.field("appendixCloseSprites", &ScalpelSlider::appendixCloseSprites);
    b.field("animShow", &ScalpelSlider::animShow);
    b.field("cutImage", &ScalpelSlider::cutImage);
    b.field("prevVal", &ScalpelSlider::prevVal);
    b.field("prevVal1", &ScalpelSlider::prevVal1);
    b.field("soundPlay", &ScalpelSlider::soundPlay);
    b.field("stopSound", &ScalpelSlider::stopSound);
    b.method("ChangeVal", &ScalpelSlider::ChangeVal);
    b.method("CutOpening", &ScalpelSlider::CutOpening);
    b.method("AppendixClose", &ScalpelSlider::AppendixClose);
  });
}
