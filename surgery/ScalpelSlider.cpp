#include "surgery/ScalpelSlider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CheckedIndex.h"
#include "core/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "surgery/CuttingPanelManager.h"

namespace {
// A slider dragged to its end can stop a rounding step short of the maximum.
bool atEnd(const engine::Slider& s) {
  return s.value() >= s.maxValue - 1e-4f * std::max(1.0f, std::fabs(s.maxValue - s.minValue));
}
}  // namespace

void ScalpelSlider::ChangeVal() {
  engine::Slider* s = SclaperSlider.get();
  if (!s) return;
  if (s->value() < prevVal1) {
    // Silently: putting it back is not a move of the scalpel.
    s->setValueWithoutNotify(prevVal1);
  } else {
    prevVal1 = s->value();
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
    if (organOutStarted_) return;
    organOutStarted_ = true;
    if (animShow) animShow->object().setActive(true);
    startRoutine(organOut());
    return;
  }
  const auto picture = checkedIndex(static_cast<long long>(std::floor(s->value())), cutOpeningSprites.size(),
                                    "ScalpelSlider.cutOpeningSprites");
  if (picture && cutOpeningImage) cutOpeningImage->sprite = cutOpeningSprites[*picture];
}

engine::Routine ScalpelSlider::organOut() {
  for (size_t i = 0; i < appendixOutSprites.size(); ++i) {
    if (animShow) animShow->sprite = appendixOutSprites[i];
    co_await engine::Wait(kOrganOutFrame);
  }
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
    b.field("prevVal", &ScalpelSlider::prevVal);
    b.field("prevVal1", &ScalpelSlider::prevVal1);
    b.field("soundPlay", &ScalpelSlider::soundPlay);
    b.method("ChangeVal", &ScalpelSlider::ChangeVal);
    b.method("CutOpening", &ScalpelSlider::CutOpening);
    b.method("AppendixClose", &ScalpelSlider::AppendixClose);
  });
}
