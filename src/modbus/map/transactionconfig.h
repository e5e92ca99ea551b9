// TransactionConfig: the limits and flags with which the Modbus transactions of a device are
// planned and traced, from the DeviceInfo, TransactionConfiguration, DatasetAddressBlock and
// InvalidAddressRange elements of its map file. Read-only once the map is read.
#pragma once

#include "refbase.h"

#include <cstdint>
#include <vector>

class TransactionConfig : public RefBase {
public:
    // A block of holding registers by zero-based offset: end = start + count - 1 (16-bit
    // arithmetic).
    struct RegisterItem {
        uint16_t start = 0;
        uint16_t end = 0;
        uint16_t count = 0;

        bool operator==(const RegisterItem&) const = default;
    };

    // DiagnosticFlags bits.
    static constexpr uint32_t kTraceValues = 0x1; // decoded values
    static constexpr uint32_t kTraceRaw = 0x2;    // raw packets and statuses

    // The item of list whose start is start, or null.
    static const RegisterItem* FindByStart(const std::vector<RegisterItem>& list, uint16_t start);

    // Largest span of one read; 0 means the Modbus limit.
    uint16_t maxRequestRegisters = 0;
    // Multiple-register writes (function 16) allowed; otherwise single-register writes.
    bool multiplePresetSupported = true;
    bool scatteredReadSupported = false;
    uint32_t diagnosticFlags = 0;
    // Blocks read as a whole, in map order.
    std::vector<RegisterItem> datasetAddressBlocks;
    // Ranges that no merged read may cross, in map order.
    std::vector<RegisterItem> invalidAddressRanges;
};
