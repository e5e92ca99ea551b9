// The 32-bit thread ids by which locks and thread objects know their threads.
#pragma once

#include <cstdint>

namespace Win32 {

// The calling thread's id: unique in the process (never reused while the process lives) and
// never 0. A thread gets its id at its first call, or at creation when a Win32::Thread starts it.
uint32_t CurrentThreadId();

namespace detail {
// A fresh id, for a thread that does not run yet.
uint32_t AllocateThreadId();
// Gives the calling thread an id allocated for it before it ran; only at the thread's start.
void AdoptThreadId(uint32_t id);
} // namespace detail

} // namespace Win32
