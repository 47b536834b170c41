// engine/physics/ContactPass.h — finds, once per physics step, which trigger areas of one kind (2D
// or 3D) begin and stop overlapping, and tells both objects. The areas' bounds go through a grid
// broad phase; the contacts of the last step are kept as a sorted list of area-id pairs,
// so begins and ends fall out of one merge of the old list with the new.
//
// All changes of a step are worked out before any handler runs; a handler that hides, destroys
// or moves things affects the next step, and events for objects destroyed meanwhile are dropped.
// A contact that begins between objects under root canvases of different render modes is
// logged as a warning.
// Dependencies: engine/core, engine/ui (root canvases), TriggerArea, BroadPhase, TriggerHandlers.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/TriggerArea.h"

namespace engine {

class ContactPass {
 public:
  explicit ContactPass(bool withDepth) : withDepth_(withDepth) {}

  void add(TriggerArea& area);
  void step();
  // Ends the area's contacts now (the area is being destroyed): the other objects hear the end.
  void endContactsOf(TriggerArea& area);

  size_t areaCount() const { return areas_.size(); }
  size_t contactCount() const { return contacts_.size(); }
  bool touching(const TriggerArea& a, const TriggerArea& b) const;

 private:
  struct Contact {
    uint64_t key;  // smaller id in the high half
    Ref<TriggerArea> a, b;
  };
  struct Live {
    TriggerArea* area;
    const SceneObject* object;
  };
  static uint64_t keyOf(uint32_t p, uint32_t q) { return p < q ? (uint64_t{p} << 32 | q) : (uint64_t{q} << 32 | p); }
  void collectLive();
  void findOverlaps();
  void deliver(const Contact& c, bool begin);
  static void warnAcrossCanvases(const SceneObject& a, const SceneObject& b);
  void notify(TriggerArea* self, TriggerArea* other, bool begin);

  bool withDepth_;
  uint32_t nextId_ = 1;
  std::vector<Ref<TriggerArea>> areas_;
  std::vector<Contact> contacts_;  // sorted by key
  // Scratch of one step, kept to avoid allocations.
  std::vector<Live> live_;
  std::vector<TriggerBox> boxes_;
  std::vector<Contact> next_;
  std::vector<Contact> began_, ended_;
  BroadPhase broad_;
};

}  // namespace engine
