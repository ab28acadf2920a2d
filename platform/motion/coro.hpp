#pragma once

// Coroutine support lives in <experimental/coroutine> on some toolchains
// (the browser build's standard library); everything else includes this.
#if __has_include(<coroutine>)
#include <coroutine>
namespace chitayka::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace chitayka::coro
#else
#include <experimental/coroutine>
namespace chitayka::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace chitayka::coro
#endif
