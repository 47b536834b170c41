/*
 * Turns the registered areas into begin and end calls on their objects' handlers. Each step
 * gathers the live areas with their bounds, lets the broad phase propose pairs, and merges the
 * sorted result with the contacts kept from the step before. The new list is in place before the
 * first handler runs, because delivery checks against it. Destroying an area takes a shorter path
 * that removes its contacts and delivers their ends at once.
 */
#include "engine/physics/ContactPass.h"

#include <algorithm>

#include "engine/core/ErrorBoundary.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/TriggerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void ContactPass::add(TriggerArea& area) {
  // A nonzero id means the area has already joined. Ids count up from 1, so a smaller id is an
  // older area.
  if (area.contactId_) return;
  area.contactId_ = nextId_++;
  areas_.emplace_back(&area);
}

void ContactPass::collectLive() {
  live_.clear();
  boxes_.clear();
  size_t keep = 0;
  for (size_t i = 0; i < areas_.size(); ++i) {
    TriggerArea* a = areas_[i].get();
    if (!a) continue;  // destroyed: its contacts were ended by its onDestroy
    // Closes the gaps left by destroyed areas while keeping the order; areas that are merely
    // inactive stay registered.
    if (keep != i) areas_[keep] = areas_[i];
    ++keep;
    if (!a->isActiveAndEnabled() || a->isDestroying() || a->object().isDestroying()) continue;
    TriggerBox box = a->worldBox();
    // Written as a negated test so that NaN bounds, which fail every comparison, are dropped along
    // with empty boxes.
    if (!(box.max.x > box.min.x && box.max.y > box.min.y)) continue;  // an empty area meets nothing
    live_.push_back({a, &a->object()});
    boxes_.push_back(box);
  }
  areas_.resize(keep);
}

void ContactPass::findOverlaps() {
  next_.clear();
  broad_.run(boxes_, [&](uint32_t i, uint32_t j) {
    if (live_[i].object == live_[j].object) return;  // an object never meets itself
    // The broad phase compares x and y only; depth is settled here for the 3D pass.
    if (!boxesOverlap(boxes_[i], boxes_[j], withDepth_)) return;
    // The older area comes first, so both objects hear of a contact in a fixed order.
    TriggerArea* p = live_[i].area;
    TriggerArea* q = live_[j].area;
    if (q->contactId_ < p->contactId_) std::swap(p, q);
    next_.push_back({keyOf(p->contactId_, q->contactId_), p, q});
  });
  // Both the merge in step() and the binary search in touching() rely on this order.
  std::sort(next_.begin(), next_.end(), [](const Contact& p, const Contact& q) { return p.key < q.key; });
}

void ContactPass::step() {
  collectLive();
  findOverlaps();
  began_.clear();
  ended_.clear();
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < next_.size()) {
    // The smaller key is missing from the other list. With old pairs 1-2, 1-3 and new pairs 1-3,
    // 2-3, the merge ends 1-2, keeps 1-3 and begins 2-3.
    if (j == next_.size() || (i < contacts_.size() && contacts_[i].key < next_[j].key)) {
      ended_.push_back(contacts_[i++]);
    } else if (i == contacts_.size() || next_[j].key < contacts_[i].key) {
      began_.push_back(next_[j++]);
    } else {
      ++i;
      ++j;
    }
  }
  // Must come before delivery: touching() then sees the new contacts, and a handler that destroys
  // an area edits this list rather than the two being walked below.
  contacts_.swap(next_);
  for (const Contact& c : ended_) deliver(c, false);
  for (const Contact& c : began_) deliver(c, true);
}

void ContactPass::endContactsOf(TriggerArea& area) {
  // Copied out and erased before anyone is told, since handlers may change contacts_ themselves.
  std::vector<Contact> gone;
  auto mine = [&](const Contact& c) { return c.a == &area || c.b == &area; };
  for (const Contact& c : contacts_)
    if (mine(c)) gone.push_back(c);
  if (gone.empty()) return;
  std::erase_if(contacts_, mine);
  for (const Contact& c : gone) deliver(c, false);
}

bool ContactPass::touching(const TriggerArea& a, const TriggerArea& b) const {
  uint64_t key = keyOf(a.contactId_, b.contactId_);
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& c, uint64_t k) { return c.key < k; });
  return it != contacts_.end() && it->key == key;
}

void ContactPass::deliver(const Contact& c, bool begin) {
  // A begin whose contact already ended (a handler destroyed an area at once) is not told.
  auto stillValid = [&] {
    if (!c.a || !c.b) return false;
    // An end has already left contacts_, so it only needs both areas to exist.
    return !begin || touching(*c.a, *c.b);
  };
  if (!stillValid()) return;
  if (begin) warnAcrossCanvases(c.a->object(), c.b->object());
  notify(c.a.get(), c.b.get(), begin);
  // Checked again because the first object's handlers may have destroyed either area or ended the
  // contact.
  if (!stillValid()) return;
  notify(c.b.get(), c.a.get(), begin);
}

// Boxes under root canvases of different render modes are in different units: a contact
// between them is a layout mistake (one canvas per operation), never a real touch.
void ContactPass::warnAcrossCanvases(const SceneObject& a, const SceneObject& b) {
  std::string clash = ui::canvasModeClash(ui::rootCanvasOf(a), ui::rootCanvasOf(b));
  if (!clash.empty())
    Log::warn("trigger contact between '" + a.path() + "' and '" + b.path() + "' across " + clash +
              "; their units differ, keep one canvas per operation");
}

// Tells the enabled contact handlers of self's object about other's object.
void ContactPass::notify(TriggerArea* self, TriggerArea* other, bool begin) {
  SceneObject& obj = self->object();
  // Skips only this side; the other object is still told.
  if (obj.isDestroying() || !obj.activeInHierarchy()) return;
  Ref<SceneObject> otherObj(&other->object());
  // Collected up front as Refs, because a handler may add or destroy components during the loop;
  // each is checked again just before its call.
  std::vector<Ref<Component>> handlers;
  for (auto& comp : obj.components()) {
    bool handles = withDepth_ ? dynamic_cast<ContactHandler3D*>(comp.get()) != nullptr
                              : dynamic_cast<ContactHandler2D*>(comp.get()) != nullptr;
    if (handles) handlers.emplace_back(comp.get());
  }
  const char* label = withDepth_ ? (begin ? "onContactBegin3D" : "onContactEnd3D")
                                 : (begin ? "onContactBegin2D" : "onContactEnd2D");
  for (auto& h : handlers) {
    Component* comp = h.get();
    SceneObject* o = otherObj.get();
    if (!comp || !o || !comp->isActiveAndEnabled() || comp->isDestroying() || comp->object().isDestroying()) continue;
    runGuarded(comp, label, [&] {
      if (withDepth_) {
        auto* hd = dynamic_cast<ContactHandler3D*>(comp);
        begin ? hd->onContactBegin3D(*o) : hd->onContactEnd3D(*o);
      } else {
        auto* hd = dynamic_cast<ContactHandler2D*>(comp);
        begin ? hd->onContactBegin2D(*o) : hd->onContactEnd2D(*o);
      }
    });
  }
}

}  // namespace engine
