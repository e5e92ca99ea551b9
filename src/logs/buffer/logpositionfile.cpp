// The image of "log_position.dat": building it from the entries and reading it back.
#include "logpositionfile.h"

#include "recorderfilebytes.h"

using namespace RecorderFileBytes;

// Even with no entries the image holds 18 bytes, so LogPosition::WritePositionFile can take an
// empty string to mean that memory ran out. It skips an empty table, whose image would be below
// the reader's minimum size.
std::string EncodeLogPositionFile(const LogPositionEntries& entries)
{
    // Two entries give 18 + 16 * 2 = 50 bytes, the CRC's two included.
    const uint64_t size = 18 + kLogPositionEntrySize * uint64_t{entries.size()};
    std::string image;
    image.reserve(static_cast<size_t>(size));
    PutUInt32BE(image, kLogPositionMagic);
    PutUInt32BE(image, kLogPositionVersion);
    PutUInt32BE(image, static_cast<uint32_t>(size));
    PutUInt32BE(image, static_cast<uint32_t>(entries.size()));
    for (const auto& [key, next] : entries) {
        PutUInt32BE(image, LogKeyDeviceId(key));
        PutUInt32BE(image, LogKeyHandle(key));
        PutUInt32BE(image, 0);
        PutUInt32BE(image, next);
    }
    // Comes last because the checksum covers the header and every entry before it.
    PutCrc16(image, 0);
    return image;
}

LogPositionOutcome DecodeLogPositionFile(std::string_view image, LogPositionEntries& entries)
{
    entries.clear();
    const uint64_t size = image.size();
    // Must come first: it keeps size - 18 and size - 2 below from wrapping around zero.
    if (size < kLogPositionMinFileSize || size > kLogPositionMaxFileSize) return LogPositionOutcome::BadSize;
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(image.data()), image.size());
    Cursor header(bytes);
    uint32_t magic = 0, version = 0, sizeField = 0, count = 0;
    if (!header.UInt32BE(magic) || !header.UInt32BE(version) || magic != kLogPositionMagic ||
        version != kLogPositionVersion)
        return LogPositionOutcome::BadVersion;
    // A 50-byte image must state size 50 and count (50 - 18) / 16 = 2; a truncated file fails
    // here.
    if (!header.UInt32BE(sizeField) || !header.UInt32BE(count) || sizeField != size ||
        count != (size - 18) / kLogPositionEntrySize)
        return LogPositionOutcome::BadCountOrSize;
    const uint16_t stored = static_cast<uint16_t>((bytes[size - 2] << 8) | bytes[size - 1]);
    // Checked after the header, so a file of another version is reported as BadVersion whatever
    // its checksum.
    if (Crc16(bytes.first(static_cast<size_t>(size - 2))) != stored) return LogPositionOutcome::BadCrc;
    // count entries end at 16 + 16 * count <= size - 2, so every read below is inside the image.
    entries.reserve(count);
    Cursor body(bytes, kLogPositionHeaderSize);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t device = 0, handle = 0, next = 0;
        if (!body.UInt32BE(device) || !body.UInt32BE(handle) || !body.Skip(4) || !body.UInt32BE(next)) {
            // Drops the entries already decoded, so a failure never hands back part of a table.
            entries.clear();
            return LogPositionOutcome::BadCountOrSize;
        }
        // Repeated keys are kept in file order; LogPosition::Load assigns them in turn, so the
        // last one wins.
        entries.emplace_back(MakeLogKey(device, handle), next);
    }
    return LogPositionOutcome::Ok;
}

const char* LogPositionOutcomeText(LogPositionOutcome outcome)
{
    switch (outcome) {
    case LogPositionOutcome::Ok:
        return "";
    // LogPosition::Load also sets this outcome itself when the file's size is refused before
    // reading.
    case LogPositionOutcome::BadSize:
        return "Bad file size 1 occurred in LogBuffer::LogPosition::ReadPositionFile";
    case LogPositionOutcome::BadVersion:
        return "Previous version of file LogBuffer::LogPosition::ProcessBody";
    case LogPositionOutcome::BadCountOrSize:
        return "Invalid contents of file 1 LogBuffer::LogPosition::ProcessBody";
    case LogPositionOutcome::BadCrc:
        return "Invalid contents of file 2 LogBuffer::LogPosition::ProcessBody";
    }
    // Reached only by a value outside the enumerators; the result is never null.
    return "";
}
