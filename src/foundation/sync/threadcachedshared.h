// ThreadCachedShared: a process-wide object, installed rarely and read by every request, that
// each thread reads through a copy of its own. Taking the shared pointer under a lock on every
// read would make all request threads write one lock word and one reference count; a thread
// takes the installed pointer again only after an installation, and holds it while it uses it.
// Tag tells apart two slots of one type.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

template <class T, class Tag>
class ThreadCachedShared {
public:
    static void Install(std::shared_ptr<T> value)
    {
        State& state = Shared();
        std::lock_guard<std::mutex> guard(state.lock);
        state.value = std::move(value);
        state.generation.fetch_add(1, std::memory_order_release);
    }

    // The installed object as this thread last took it (null when none is installed); the
    // reference stays valid until this thread's next call.
    static const std::shared_ptr<T>& Get()
    {
        thread_local Copy copy;
        State& state = Shared();
        if (copy.generation != state.generation.load(std::memory_order_acquire)) {
            std::lock_guard<std::mutex> guard(state.lock);
            copy.value = state.value;
            copy.generation = state.generation.load(std::memory_order_relaxed);
        }
        return copy.value;
    }

private:
    struct State {
        std::mutex lock;
        std::shared_ptr<T> value;
        // Raised by every installation, under the lock, so each thread knows when its copy is stale.
        std::atomic<uint64_t> generation{1};
    };
    struct Copy {
        uint64_t generation = 0;
        std::shared_ptr<T> value;
    };

    static State& Shared()
    {
        // Never destroyed: requests may still run on host threads while the process exits.
        static State* state = new State;
        return *state;
    }
};
