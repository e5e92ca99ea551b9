// CriticalSectionLock, the scoped holder of a critical section that may give it up early.
#pragma once

#include "critsect.h"
#include "zmxmsg.h"

class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CriticalSectionDR* section) : mSection(NonNull(section)) { mSection->Enter(); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;
    ~CriticalSectionLock() { ReleaseCriticalSectionIfHeld(); }

    // Leaves the section now; the destructor then leaves nothing.
    void ReleaseCriticalSectionIfHeld()
    {
        if (!mSection) return;
        mSection->Leave();
        mSection = nullptr;
    }

private:
    CriticalSectionDR* mSection;
};
