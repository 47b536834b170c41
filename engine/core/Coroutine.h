// engine/core/Coroutine.h — the C++20 coroutine library names, also where the standard library
// still has them only under std::experimental (the libc++ of the WebAssembly toolchain).
// The compiler looks coroutine_traits up in std::experimental by itself there, so only the types
// the engine names are brought into std.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
