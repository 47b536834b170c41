#include "surgery/SequencerCommon.h"

#include "engine/ui/Image.h"

void setShown(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void setButtonLive(engine::Button* b, bool on) {
  if (!b) return;
  b->interactable = on;
  if (auto* image = b->object().getComponent<engine::Image>()) image->raycastTarget = on;
}

engine::SceneObject* checkedEquipment(const std::vector<engine::Ref<engine::SceneObject>>& list, long long index,
                                      const char* what) {
  auto i = checkedIndex(index, list.size(), what);
  return i ? list[*i].get() : nullptr;
}
