// A recursive critical section and its scoped holder.
#pragma once

#include <mutex>

class CriticalSectionDR {
public:
    void Enter() { mMutex.lock(); }
    bool TryEnter() { return mMutex.try_lock(); }
    void Leave() { mMutex.unlock(); }

    // Holds the section for the life of the enclosing block, also when an exception passes.
    class Acquire {
    public:
        explicit Acquire(CriticalSectionDR& section) : mSection(section) { mSection.Enter(); }
        Acquire(const Acquire&) = delete;
        Acquire& operator=(const Acquire&) = delete;
        virtual ~Acquire() { mSection.Leave(); }

    private:
        CriticalSectionDR& mSection;
    };

private:
    std::recursive_mutex mMutex;
};
