#pragma once
// The standard coroutine names, for every compiler the game is built with. The web toolchain's
// library (libc++ 13) has them only in <experimental/coroutine>; its compiler finds them in std
// once they are declared there.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
