/*
 * Answers a tap on a tray slot by finding the glowing slot among its siblings and choosing between
 * a slip and a reminder. Once past the early exits, a click starts the shake and the sound, then
 * asks the sequencers whether the wanted instrument is already picked; that answer decides both
 * the message and whether a slip is recorded. The shake measures every offset from the position
 * stored in awake, so restarting it or cutting it short cannot make the slot drift.
 */
#include "surgery/TraySlotSlip.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "core/Slips.h"
#include "core/SoundManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "hud/MessageBox.h"
#include "surgery/CutAndWoundManager.h"
#include "surgery/CuttingPanelManager.h"
#include "surgery/SceneManager1.h"

namespace {
constexpr const char* kGlow = "Glow";

bool glows(const engine::SceneObject& slot) {
  const engine::SceneObject* glow = slot.findChild(kGlow);
  return glow && glow->activeSelf();
}

// The running task's message when the instrument of `slot` has been picked, else null.
template <class Sequencer>
const std::string* pickedMessage(engine::World& world, const engine::SceneObject& slot) {
  // The result points into the task record, so read it at once and do not keep it. A picked task
  // with an empty message still gives a non-null pointer, which is how the caller tells it from an
  // instrument not yet picked.
  for (Sequencer* s : world.findObjectsOfType<Sequencer>())
    if (const auto* task = s->pickedFrom(slot)) return &task->Message;
  return nullptr;
}

const std::string* nextStepOf(engine::World& world, const engine::SceneObject& slot) {
  if (const std::string* m = pickedMessage<SceneManager1>(world, slot)) return m;
  if (const std::string* m = pickedMessage<CutAndWoundManager>(world, slot)) return m;
  return pickedMessage<CuttingPanelManager>(world, slot);
}
}  // namespace

void TraySlotSlip::awake() { rest_ = object().transform().anchoredPosition; }

void TraySlotSlip::onDisable() {
  // A hidden object's routines stop: the slot must not stay where the shake left it.
  if (isShaking_) object().transform().anchoredPosition = rest_;
  isShaking_ = false;
}

bool TraySlotSlip::Glowing() const { return glows(object()); }

std::string TraySlotSlip::InstrumentOf(const std::string& slotName) {
  if (slotName == "Ice") return "ice pack";
  if (slotName == "Rod") return "rods";
  if (slotName == "Screw") return "screws";
  if (slotName == "Straighten") return "lever";
  std::string name = slotName;
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::string TraySlotSlip::FinishFirst(const std::string& glowingSlot) {
  return "Finish with the " + InstrumentOf(glowingSlot) + " first.";
}

std::string TraySlotSlip::MessageFor(const std::string& glowingSlot) {
  return "Not that one. Take the " + InstrumentOf(glowingSlot) + ": its slot is glowing.";
}

void TraySlotSlip::onPointerClick(const engine::PointerEventData&) {
  if (Glowing()) return;
  const engine::SceneObject* tray = object().parent();
  if (!tray) return;
  const engine::SceneObject* wanted = nullptr;
  // If several siblings glow, the last in child order wins.
  for (size_t i = 0; const engine::SceneObject* s = tray->child(i); ++i)
    if (s != &object() && s->getComponent<TraySlotSlip>() && glows(*s)) wanted = s;
  if (!wanted) return;  // nothing to pick now: no slip
  if (isShaking_) stopRoutine(shaking_);
  // Set before the routine starts, so the clearing at the end of shake comes later even when
  // shakeTime is 0.
  isShaking_ = true;
  shaking_ = startRoutine(shake());
  SoundManager::Instance().PlaySoundEffect(wrongSound);
  MessageBox* box = MessageBox::get();
  if (const std::string* next = nextStepOf(*world(), *wanted)) {
    // The right instrument is already out: the player wants the next step, not another pick.
    if (box) box->ShowMessage(next->empty() ? FinishFirst(wanted->name()) : *next);
    return;
  }
  if (box) box->ShowMessage(MessageFor(wanted->name()));
  Slips::record(SlipKind::WrongInstrument);
}

// With the defaults 10 and 0.35, at t = 0.0875 a quarter of the time has gone: fade is 0.75, the
// sine of 1.5 pi is -1, and x is rest_.x - 7.5. A shakeTime of 0 skips the loop, so nothing is
// divided by it.
engine::Routine TraySlotSlip::shake() {
  // Three swings either way, fading out, on game time.
  for (float t = 0; t < shakeTime; t += world()->time().deltaTime) {
    const float fade = 1 - t / shakeTime;
    const float swing = std::sin(t / shakeTime * 3 * 2 * std::numbers::pi_v<float>);
    object().transform().anchoredPosition = {rest_.x + shakeDistance * fade * swing, rest_.y};
    co_await engine::NextFrame();
  }
  object().transform().anchoredPosition = rest_;
  isShaking_ = false;
}

void TraySlotSlip::registerType() {
  engine::registerComponent<TraySlotSlip>("TraySlotSlip", [](auto& b) {
    b.field("wrongSound", &TraySlotSlip::wrongSound);
    b.field("shakeDistance", &TraySlotSlip::shakeDistance);
    b.field("shakeTime", &TraySlotSlip::shakeTime);
  });
}
