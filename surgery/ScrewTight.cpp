/*
 * Plays the backBone pictures once, in list order, on one image: StraightBone starts a routine
 * that waits kFrameTime after each picture and ends with the list.
 */
#include "surgery/ScrewTight.h"

#include "engine/data/TypeRegistry.h"

void ScrewTight::StraightBone() { startRoutine(straighten()); }

engine::Routine ScrewTight::straighten() {
  for (size_t i = 0; i < backBone.size(); ++i) {
    if (back) back->sprite = backBone[i];
    co_await engine::Wait(kFrameTime);
  }
}

void ScrewTight::registerType() {
  engine::registerComponent<ScrewTight>("ScrewTight", [](auto& b) {
    b.field("backBone", &ScrewTight::backBone);
    b.field("back", &ScrewTight::back);
    b.method("StraightBone", &ScrewTight::StraightBone);
  });
}
