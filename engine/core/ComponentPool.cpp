/*
 * Serves small blocks from per-size free lists, and carves new ones in sequence from 64 KiB chunks
 * when the matching list is empty. Freed blocks return to their list, never to the system, while
 * requests above 1024 bytes bypass the pool in both directions. Nothing is locked.
 */
#include "engine/core/ComponentPool.h"

#include <new>
#include <vector>

namespace engine::pool {

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule;
constexpr std::size_t kChunk = 64 * 1024;

// Lives inside the freed block itself, so the lists need no extra memory.
struct FreeNode {
  FreeNode* next;
};

struct Pools {
  FreeNode* free[kClasses] = {};
  char* cursor = nullptr;
  std::size_t left = 0;
  std::vector<char*> chunks;  // kept for the process lifetime: components may outlive any owner
};

Pools& pools() {
  static Pools* p = new Pools();  // never destroyed: deallocations may come during static teardown
  return *p;
}
}  // namespace

void* allocate(std::size_t size) {
  if (size == 0) size = 1;
  if (size > kMaxPooled) return ::operator new(size);
  // Rounds up to 16-byte units: 40 bytes gives class 3, a 48-byte block kept in free[2].
  std::size_t cls = (size + kGranule - 1) / kGranule;
  Pools& p = pools();
  if (FreeNode* n = p.free[cls - 1]) {
    p.free[cls - 1] = n->next;
    return n;
  }
  std::size_t bytes = cls * kGranule;
  // The old chunk's tail, at most 1008 bytes, is left unused.
  if (p.left < bytes) {
    p.cursor = static_cast<char*>(::operator new(kChunk));
    p.chunks.push_back(p.cursor);
    p.left = kChunk;
  }
  void* out = p.cursor;
  p.cursor += bytes;
  p.left -= bytes;
  return out;
}

// The size must round to the same class as at allocation, or the block would join the wrong list.
void deallocate(void* ptr, std::size_t size) noexcept {
  if (!ptr) return;
  if (size == 0) size = 1;
  if (size > kMaxPooled) {
    ::operator delete(ptr);
    return;
  }
  std::size_t cls = (size + kGranule - 1) / kGranule;
  auto* n = static_cast<FreeNode*>(ptr);
  Pools& p = pools();
  n->next = p.free[cls - 1];
  p.free[cls - 1] = n;
}

}  // namespace engine::pool
