#include "surgery/SequencerCommon.h"

#include "engine/ui/Image.h"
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
