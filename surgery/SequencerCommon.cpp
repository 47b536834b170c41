#include "surgery/SequencerCommon.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "hud/MessageBox.h"
#include "surgery/TraySlotSlip.h"

void setShown(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void setButtonLive(engine::Button* b, bool on) {
  if (!b) return;
  b->interactable = on;
  // A dead slot still takes its taps, so a wrong pick is answered (TraySlotSlip); a button
  // without that answer lets them through to what lies beneath.
  const bool answersTaps = b->object().getComponent<TraySlotSlip>() != nullptr;
  if (auto* image = b->object().getComponent<engine::Image>()) image->raycastTarget = on || answersTaps;
}

engine::SceneObject* checkedEquipment(const std::vector<engine::Ref<engine::SceneObject>>& list, long long index,
                                      const char* what) {
  auto i = checkedIndex(index, list.size(), what);
  return i ? list[*i].get() : nullptr;
}

void slideTrayTo(engine::SceneObject* tray, float x) {
  if (!tray) return;
  engine::tween::moveAnchoredX(*tray, x, TrayTravel::kTraySlideTime).setEase(engine::Ease::OutSine);
}

void showTaskTarget(engine::SceneObject* placement, const std::string& message) {
  setShown(placement, true);
  if (!message.empty())
    if (MessageBox* box = MessageBox::get()) box->ShowMessage(message);
}
