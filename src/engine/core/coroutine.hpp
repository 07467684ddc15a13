#pragma once
// The library side of C++20 coroutines. Emscripten's libc++ (LLVM 14) has it only as
// <experimental/coroutine>, in std::experimental; the compiler finds it there all the same.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coroutine {
using std::coroutine_handle;
using std::suspend_always;
} // namespace engine::coroutine
#else
#include <experimental/coroutine>
namespace engine::coroutine {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace engine::coroutine
#endif
