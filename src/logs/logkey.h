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

// The hash of the log dictionaries: the low 32 bits modulo 6113 (the table then takes it modulo
// its bucket count).
struct LogKeyHash {
    size_t operator()(LogKey key) const { return static_cast<uint32_t>(key) % 6113u; }
};
