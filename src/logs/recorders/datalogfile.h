// The data-log cache file of a data recorder: a header that names the recorder's configuration,
// one fixed-size slot per ring position (the record with number r in slot r modulo depth), the
// block of auxiliary channels and, after a whole write, the trailer. All integers big-endian;
// time stamps and values are IEEE doubles in little-endian order.
//
//   header   46 + 4m bytes: magic AA FF 55 AA, version 2, header size, module handle, log
//            register handle, depth d, last known position (high, low), channel count c, input
//            count m, linked input count n, the m input handles, CRC-16/MODBUS
//   slots    d x (14 + 9n): record number, time, n x (type byte, value), CRC
//   aux      c x (8 + 8d): channel number, value count k, k 64-bit values, zeros to d
//   trailer  AA 55 FF AA
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One value of a data record. kMissing adds nothing when read; kNoValue reads as an exception
// value; kNumeric as a double; kBoolean as a boolean (true when not 0).
struct DataValue {
    enum Type : uint8_t { kMissing = 0, kNoValue = 1, kNumeric = 2, kBoolean = 3 };
    uint8_t type = kMissing;
    double value = 0;
    bool operator==(const DataValue&) const = default;
};

struct DataLogSlotImage {
    uint32_t recordNumber = 0;
    double time = 0;
    std::vector<DataValue> values;  // exactly the linked input count
    bool operator==(const DataLogSlotImage&) const = default;
};

struct DataLogAuxChannel {
    uint32_t channel = 0;
    std::vector<int64_t> values;  // oldest first, at most depth
    bool operator==(const DataLogAuxChannel&) const = default;
};

// What names a recorder's file and fixes its layout.
struct DataLogLayout {
    uint32_t moduleHandle = 0;
    uint32_t registerHandle = 0;
    uint32_t depth = 0;
    std::vector<uint32_t> inputHandles;  // m entries, 0 for an unlinked input
    uint32_t linkedCount = 0;            // n

    uint64_t HeaderSize() const { return 46 + 4 * uint64_t{inputHandles.size()}; }
    uint64_t SlotSize() const { return 14 + 9 * uint64_t{linkedCount}; }
    uint64_t SlotOffset(uint32_t slot) const { return HeaderSize() + slot * SlotSize(); }
    uint64_t AuxOffset() const { return HeaderSize() + depth * SlotSize(); }
    uint64_t AuxChannelSize() const { return 8 + 8 * uint64_t{depth}; }
};

inline constexpr uint32_t kDataLogMagic = 0xAAFF55AAu;
inline constexpr uint32_t kDataLogVersion = 2;
inline constexpr uint32_t kDataLogTrailer = 0xAA55FFAAu;
// The sizes of file the reader takes.
inline constexpr uint64_t kDataLogMinFileSize = 54;
inline constexpr uint64_t kDataLogMaxFileSize = 1816000;

// The header with its CRC.
std::string EncodeDataLogHeader(const DataLogLayout& layout, uint64_t lastKnownPosition, uint32_t channelCount);
// Appends one slot with its CRC; values beyond the linked input count are not written, missing
// ones are written as kMissing.
void AppendDataLogSlot(const DataLogLayout& layout, const DataLogSlotImage& slot, std::string& out);
// The auxiliary block: every channel padded with zeros to depth values; values beyond depth are
// not written (the newest depth are kept).
std::string EncodeDataLogAuxBlock(const DataLogLayout& layout, std::span<const DataLogAuxChannel> channels);

// A whole file: header, the slots (an empty entry of slots writes zeros, which no reader takes
// as a record), the auxiliary block and the trailer. slots holds depth entries, each null or a
// record.
std::string EncodeDataLogFile(const DataLogLayout& layout, uint64_t lastKnownPosition,
                              std::span<const DataLogSlotImage* const> slots,
                              std::span<const DataLogAuxChannel> channels);

struct DataLogContents {
    uint64_t lastKnownPosition = 0;
    std::vector<DataLogSlotImage> records;  // in file order, only slots whose CRC matches
    std::vector<DataLogAuxChannel> channels;
};

// The file's content when its header matches layout; throws ZMXmsg with the reader's messages
// ("Configuration does not match 1 so file not restored in ...", "Invalid CRC on header ...",
// the short-read messages) otherwise. Never reads outside bytes; allocates no more than the
// bytes can hold.
DataLogContents ParseDataLogFile(std::span<const uint8_t> bytes, const DataLogLayout& layout);

// The header fields alone, as the reader reads them; false when the bytes are too short.
struct DataLogHeaderFields {
    uint32_t magic = 0, version = 0, headerSize = 0, moduleHandle = 0, registerHandle = 0, depth = 0;
    uint64_t lastKnownPosition = 0;
    uint32_t channelCount = 0, inputCount = 0, linkedCount = 0;
};
bool ReadDataLogHeaderFields(std::span<const uint8_t> bytes, DataLogHeaderFields& fields);

// The whole file at path; throws ZMXmsg with the reader's open, seek, size and read messages.
// The size limits are checked before anything is allocated.
std::string ReadDataLogFile(const std::string& path);
