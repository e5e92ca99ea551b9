// LogKey: the 64-bit key of one recorder, the device id in the high 32 bits and the log
// register handle in the low 32 bits, so two devices that share a register handle never share a
// recorder.
#pragma once

#include <cstddef>
#include <cstdint>

using LogKey = uint64_t;

constexpr LogKey MakeLogKey(uint32_t deviceId, uint32_t handle)
{
    return (static_cast<LogKey>(deviceId) << 32) | handle;
}
constexpr uint32_t LogKeyDeviceId(LogKey key) { return static_cast<uint32_t>(key >> 32); }
constexpr uint32_t LogKeyHandle(LogKey key) { return static_cast<uint32_t>(key); }

// The hash of the log dictionaries. Both halves count: many devices share one register handle
// (every KV6240 event log is 0x1000), so a hash of the handle alone would put them all in one
// bucket.
struct LogKeyHash {
    size_t operator()(LogKey key) const
    {
        uint64_t x = key * 0x9E3779B97F4A7C15ull;
        x ^= x >> 29;
        return static_cast<size_t>(x);
    }
};
