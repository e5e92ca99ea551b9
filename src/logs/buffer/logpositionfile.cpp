// The image of "log_position.dat": building it from the entries and reading it back.
#include "logpositionfile.h"

#include "bigendian.h"

namespace {

void PutUInt32(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value >> 24));
    out.push_back(static_cast<char>(value >> 16));
    out.push_back(static_cast<char>(value >> 8));
    out.push_back(static_cast<char>(value));
}

uint32_t GetUInt32(std::string_view image, size_t offset)
{
    const auto* p = reinterpret_cast<const unsigned char*>(image.data() + offset);
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

} // namespace

std::string EncodeLogPositionFile(const LogPositionEntries& entries)
{
    const uint64_t size = 18 + kLogPositionEntrySize * uint64_t{entries.size()};
    std::string image;
    image.reserve(static_cast<size_t>(size));
    PutUInt32(image, kLogPositionMagic);
    PutUInt32(image, kLogPositionVersion);
    PutUInt32(image, static_cast<uint32_t>(size));
    PutUInt32(image, static_cast<uint32_t>(entries.size()));
    for (const auto& [key, next] : entries) {
        PutUInt32(image, LogKeyDeviceId(key));
        PutUInt32(image, LogKeyHandle(key));
        PutUInt32(image, 0);
        PutUInt32(image, next);
    }
    const uint16_t crc = Crc16Modbus(image.size(), reinterpret_cast<const uint8_t*>(image.data()));
    image.push_back(static_cast<char>(crc >> 8));
    image.push_back(static_cast<char>(crc));
    return image;
}

LogPositionOutcome DecodeLogPositionFile(std::string_view image, LogPositionEntries& entries)
{
    entries.clear();
    const uint64_t size = image.size();
    if (size < kLogPositionMinFileSize || size > kLogPositionMaxFileSize) return LogPositionOutcome::BadSize;
    if (GetUInt32(image, 0) != kLogPositionMagic || GetUInt32(image, 4) != kLogPositionVersion)
        return LogPositionOutcome::BadVersion;
    const uint32_t count = GetUInt32(image, 12);
    if (GetUInt32(image, 8) != size || count != (size - 18) / kLogPositionEntrySize)
        return LogPositionOutcome::BadCountOrSize;
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.data());
    const uint16_t stored = static_cast<uint16_t>((bytes[size - 2] << 8) | bytes[size - 1]);
    if (Crc16Modbus(static_cast<size_t>(size - 2), bytes) != stored) return LogPositionOutcome::BadCrc;
    // count entries end at 16 + 16 * count <= size - 2, so every read below is inside the image.
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = kLogPositionHeaderSize + kLogPositionEntrySize * size_t{i};
        entries.emplace_back(MakeLogKey(GetUInt32(image, at), GetUInt32(image, at + 4)), GetUInt32(image, at + 12));
    }
    return LogPositionOutcome::Ok;
}

const char* LogPositionOutcomeText(LogPositionOutcome outcome)
{
    switch (outcome) {
    case LogPositionOutcome::Ok:
        return "";
    case LogPositionOutcome::BadSize:
        return "Bad file size 1 occurred in LogBuffer::LogPosition::ReadPositionFile";
    case LogPositionOutcome::BadVersion:
        return "Previous version of file LogBuffer::LogPosition::ProcessBody";
    case LogPositionOutcome::BadCountOrSize:
        return "Invalid contents of file 1 LogBuffer::LogPosition::ProcessBody";
    case LogPositionOutcome::BadCrc:
        return "Invalid contents of file 2 LogBuffer::LogPosition::ProcessBody";
    }
    return "";
}
