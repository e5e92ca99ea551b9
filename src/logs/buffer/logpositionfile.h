// The byte layout of "log_position.dat" (all numbers big-endian):
//
//   0        4  magic 3C EB 76 2F
//   4        4  version, 1
//   8        4  total file size, 18 + 16n
//   12       4  entry count n
//   16+16i   8  entry i: LogKey (device id, then handle)
//   24+16i   8  entry i: next record number as 64 bits; the high half is written 0, ignored
//   16+16n   2  CRC-16/MODBUS of bytes 0 to 15 + 16n, high byte first
//
// The reader takes every size the writer can write: any count whose file fits in 32 bits.
#pragma once

#include "logkey.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

constexpr uint32_t kLogPositionMagic = 0x3CEB762Fu;
constexpr uint32_t kLogPositionVersion = 1;
constexpr size_t kLogPositionHeaderSize = 16;
constexpr size_t kLogPositionEntrySize = 16;
// The smallest file read (header, one entry and the CRC, as files have always been at least).
constexpr size_t kLogPositionMinFileSize = 32;
// The largest file the writer makes: the size field is 32 bits.
constexpr uint64_t kLogPositionMaxFileSize = 18 + 16 * ((0xFFFFFFFFull - 18) / 16);

using LogPositionEntries = std::vector<std::pair<LogKey, uint32_t>>;

// The whole file image of the entries, in their order.
std::string EncodeLogPositionFile(const LogPositionEntries& entries);

// What reading an image gave.
enum class LogPositionOutcome {
    Ok,
    BadSize,         // below the minimum or above the maximum
    BadVersion,      // wrong magic or version
    BadCountOrSize,  // size field or count disagree with the length
    BadCrc,
};

// The entries of an image; entries is left empty unless the outcome is Ok.
LogPositionOutcome DecodeLogPositionFile(std::string_view image, LogPositionEntries& entries);

// The trace text of each outcome but Ok ("Bad file size 1 occurred in ...", "Previous version
// of file ...", "Invalid contents of file 1 ...", "Invalid contents of file 2 ...").
const char* LogPositionOutcomeText(LogPositionOutcome outcome);
