// The timing settings of the log buffer's save thread and of its final save at shutdown. The
// defaults are the production values; tests shorten them so that nothing waits for real.
#pragma once

#include <cstdint>

struct LogBufferSettings {
    // The longest wait for a change before the thread looks at its dirty set anyway; a change
    // ends the wait at once.
    uint32_t eventWaitMilliseconds = 60000;
    // The delay between the end of a wait and the save pass, so that a burst of changes is
    // written by one pass.
    uint32_t passDelayMilliseconds = 10000;
    // The longest time LogBuffer::Shutdown waits for its final save pass.
    uint32_t shutdownTimeoutMilliseconds = 30000;
};
