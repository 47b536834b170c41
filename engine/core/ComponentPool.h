// engine/core/ComponentPool.h — size-class free lists for components, so that components created
// one after another sit next to each other in memory and the per-frame update pass walks them
// with few cache misses. Main thread only, like all game code.
#pragma once

#include <cstddef>

namespace engine::pool {

void* allocate(std::size_t size);
void deallocate(void* p, std::size_t size) noexcept;

}  // namespace engine::pool
