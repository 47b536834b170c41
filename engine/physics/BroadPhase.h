// engine/physics/BroadPhase.h — the broad phase of the contact pass: a uniform grid rebuilt each
// step. Cells are as wide as the median area; each box is listed under the cells it covers, the
// entries are chained per cell through a hash table, and only boxes sharing a cell are compared. Areas spread over a level
// cost about n per step instead of n², whatever their arrangement (rows and columns too).
// A pair sharing several cells is reported once: in the cell holding the lower-left corner of
// the two boxes' intersection. Boxes covering many cells are few; they are compared with all.
// Dependencies: engine/core (Math).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// World-space bounds of a trigger area. 2D areas leave z at 0.
struct TriggerBox {
  Vec3 min, max;
};

inline bool boxesOverlapXY(const TriggerBox& a, const TriggerBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// x and y overlap strictly (areas that only touch do not meet); z inclusively, so flat 3D areas
// at the same depth meet.
inline bool boxesOverlap(const TriggerBox& a, const TriggerBox& b, bool withDepth) {
  if (!boxesOverlapXY(a, b)) return false;
  return !withDepth || (a.min.z <= b.max.z && b.min.z <= a.max.z);
}

class BroadPhase {
 public:
  static constexpr int64_t kMaxCellsPerBox = 16;

  // Calls pair(i, j) once for every two boxes (indices into `boxes`) whose x and y ranges
  // overlap. Boxes must be finite and not empty (the contact pass drops the others).
  template <class F>
  void run(const std::vector<TriggerBox>& boxes, F&& pair) {
    const uint32_t n = static_cast<uint32_t>(boxes.size());
    if (n < 2) return;
    chooseCellSize(boxes);
    entries_.clear();
    big_.assign(n, false);
    bigList_.clear();
    for (uint32_t i = 0; i < n; ++i) {
      int64_t x0 = cellOf(boxes[i].min.x), x1 = cellOf(boxes[i].max.x);
      int64_t y0 = cellOf(boxes[i].min.y), y1 = cellOf(boxes[i].max.y);
      if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerBox) {
        big_[i] = true;
        bigList_.push_back(i);
        continue;
      }
      for (int64_t cy = y0; cy <= y1; ++cy)
        for (int64_t cx = x0; cx <= x1; ++cx) entries_.push_back({keyOf(cx, cy), i, kNone});
    }
    groupByCell();
    for (uint32_t slot : usedSlots_) {
      uint64_t key = slotKeys_[slot];
      for (uint32_t a = slotHeads_[slot]; a != kNone; a = entries_[a].next)
        for (uint32_t b = entries_[a].next; b != kNone; b = entries_[b].next) {
          const TriggerBox& p = boxes[entries_[a].index];
          const TriggerBox& q = boxes[entries_[b].index];
          if (!boxesOverlapXY(p, q)) continue;
          int64_t ox = cellOf(std::max(p.min.x, q.min.x)), oy = cellOf(std::max(p.min.y, q.min.y));
          if (keyOf(ox, oy) == key)
            pair(std::min(entries_[a].index, entries_[b].index), std::max(entries_[a].index, entries_[b].index));
        }
    }
    for (uint32_t b : bigList_)
      for (uint32_t k = 0; k < n; ++k) {
        if (k == b || (big_[k] && k < b)) continue;
        if (boxesOverlapXY(boxes[b], boxes[k])) pair(std::min(b, k), std::max(b, k));
      }
  }

 private:
  struct Entry {
    uint64_t key;
    uint32_t index;
    uint32_t next;  // the next entry of the same cell
  };
  static constexpr uint32_t kNone = 0xffffffffu;

  static uint64_t mix(uint64_t k) {  // splitmix64's finaliser: neighbouring cells spread apart
    k ^= k >> 30;
    k *= 0xBF58476D1CE4E5B9ull;
    k ^= k >> 27;
    k *= 0x94D049BB133111EBull;
    return k ^ (k >> 31);
  }
  // Chains the entries of each cell through an open-addressing table (linear time, no sort).
  void groupByCell() {
    size_t size = 16;
    while (size < entries_.size() * 2) size *= 2;
    slotKeys_.resize(size);
    slotHeads_.assign(size, kNone);
    usedSlots_.clear();
    for (uint32_t e = 0; e < entries_.size(); ++e) {
      uint64_t k = entries_[e].key;
      size_t slot = static_cast<size_t>(mix(k)) & (size - 1);
      while (slotHeads_[slot] != kNone && slotKeys_[slot] != k) slot = (slot + 1) & (size - 1);
      if (slotHeads_[slot] == kNone) {
        slotKeys_[slot] = k;
        usedSlots_.push_back(static_cast<uint32_t>(slot));
      }
      entries_[e].next = slotHeads_[slot];
      slotHeads_[slot] = e;
    }
  }
  static constexpr int64_t kCellLimit = int64_t{1} << 30;

  void chooseCellSize(const std::vector<TriggerBox>& boxes) {
    extents_.clear();
    for (const TriggerBox& b : boxes) extents_.push_back(std::max(b.max.x - b.min.x, b.max.y - b.min.y));
    auto mid = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
    std::nth_element(extents_.begin(), mid, extents_.end());
    cell_ = std::max(*mid, 1e-4f);
  }
  int64_t cellOf(float v) const {
    double c = std::floor(static_cast<double>(v) / cell_);
    return static_cast<int64_t>(std::clamp(c, static_cast<double>(-kCellLimit), static_cast<double>(kCellLimit)));
  }
  static uint64_t keyOf(int64_t cx, int64_t cy) {
    return static_cast<uint64_t>(cx + kCellLimit) << 32 | static_cast<uint64_t>(cy + kCellLimit);
  }

  float cell_ = 1;
  std::vector<float> extents_;
  std::vector<Entry> entries_;
  std::vector<uint64_t> slotKeys_;
  std::vector<uint32_t> slotHeads_;
  std::vector<uint32_t> usedSlots_;
  std::vector<bool> big_;
  std::vector<uint32_t> bigList_;
};

}  // namespace engine
