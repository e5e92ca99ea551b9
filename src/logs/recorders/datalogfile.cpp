// The data-log cache file: its encoders and its bounded reader.
#include "datalogfile.h"

#include "fileio.h"
#include "recorderfilebytes.h"
#include "zmxmsg.h"

using namespace RecorderFileBytes;

namespace {

[[noreturn]] void Fail(const char* message) { throw ZMXmsg(message); }

}  // namespace

std::string EncodeDataLogHeader(const DataLogLayout& layout, uint64_t lastKnownPosition, uint32_t channelCount)
{
    std::string out;
    out.reserve(static_cast<size_t>(layout.HeaderSize()));
    PutUInt32BE(out, kDataLogMagic);
    PutUInt32BE(out, kDataLogVersion);
    PutUInt32BE(out, static_cast<uint32_t>(layout.HeaderSize()));
    PutUInt32BE(out, layout.moduleHandle);
    PutUInt32BE(out, layout.registerHandle);
    PutUInt32BE(out, layout.depth);
    PutUInt32BE(out, static_cast<uint32_t>(lastKnownPosition >> 32));
    PutUInt32BE(out, static_cast<uint32_t>(lastKnownPosition));
    PutUInt32BE(out, channelCount);
    PutUInt32BE(out, static_cast<uint32_t>(layout.inputHandles.size()));
    PutUInt32BE(out, layout.linkedCount);
    for (const uint32_t handle : layout.inputHandles) PutUInt32BE(out, handle);
    PutCrc16(out, 0);
    return out;
}

void AppendDataLogSlot(const DataLogLayout& layout, const DataLogSlotImage& slot, std::string& out)
{
    const size_t begin = out.size();
    PutUInt32BE(out, slot.recordNumber);
    PutDoubleLE(out, slot.time);
    for (uint32_t i = 0; i < layout.linkedCount; ++i) {
        const DataValue value = i < slot.values.size() ? slot.values[i] : DataValue{};
        out.push_back(static_cast<char>(value.type));
        PutDoubleLE(out, value.value);
    }
    PutCrc16(out, begin);
}

std::string EncodeDataLogAuxBlock(const DataLogLayout& layout, std::span<const DataLogAuxChannel> channels)
{
    std::string out;
    out.reserve(static_cast<size_t>(channels.size() * layout.AuxChannelSize()));
    for (const DataLogAuxChannel& channel : channels) {
        const size_t count = channel.values.size() < layout.depth ? channel.values.size() : layout.depth;
        const size_t first = channel.values.size() - count;
        PutUInt32BE(out, channel.channel);
        PutUInt32BE(out, static_cast<uint32_t>(count));
        for (size_t j = 0; j < count; ++j) PutUInt64BE(out, static_cast<uint64_t>(channel.values[first + j]));
        out.append(8 * (layout.depth - count), '\0');
    }
    return out;
}

std::string EncodeDataLogFile(const DataLogLayout& layout, uint64_t lastKnownPosition,
                              std::span<const DataLogSlotImage* const> slots,
                              std::span<const DataLogAuxChannel> channels)
{
    std::string out = EncodeDataLogHeader(layout, lastKnownPosition, static_cast<uint32_t>(channels.size()));
    out.reserve(static_cast<size_t>(layout.AuxOffset() + channels.size() * layout.AuxChannelSize() + 4));
    for (uint32_t k = 0; k < layout.depth; ++k) {
        const DataLogSlotImage* slot = k < slots.size() ? slots[k] : nullptr;
        if (slot) AppendDataLogSlot(layout, *slot, out);
        else out.append(static_cast<size_t>(layout.SlotSize()), '\0');
    }
    out += EncodeDataLogAuxBlock(layout, channels);
    PutUInt32BE(out, kDataLogTrailer);
    return out;
}

bool ReadDataLogHeaderFields(std::span<const uint8_t> bytes, DataLogHeaderFields& f)
{
    Cursor in(bytes);
    uint32_t high = 0, low = 0;
    const bool read = in.UInt32BE(f.magic) && in.UInt32BE(f.version) && in.UInt32BE(f.headerSize) &&
                      in.UInt32BE(f.moduleHandle) && in.UInt32BE(f.registerHandle) && in.UInt32BE(f.depth) &&
                      in.UInt32BE(high) && in.UInt32BE(low) && in.UInt32BE(f.channelCount) &&
                      in.UInt32BE(f.inputCount) && in.UInt32BE(f.linkedCount);
    f.lastKnownPosition = uint64_t{high} << 32 | low;
    return read;
}

DataLogContents ParseDataLogFile(std::span<const uint8_t> bytes, const DataLogLayout& layout)
{
    static constexpr const char* kShortHeader = "Could not read file header in DataLogRecorder::RestoreHeaderData";
    DataLogHeaderFields header;
    if (!ReadDataLogHeaderFields(bytes, header)) Fail(kShortHeader);
    if (header.magic != kDataLogMagic || header.version != kDataLogVersion ||
        header.moduleHandle != layout.moduleHandle || header.registerHandle != layout.registerHandle ||
        header.depth != layout.depth || header.inputCount != layout.inputHandles.size() ||
        header.linkedCount != layout.linkedCount)
        Fail("Configuration does not match 1 so file not restored in DataLogRecorder::RestoreHeaderData");
    Cursor in(bytes, 44);
    for (const uint32_t expected : layout.inputHandles) {
        uint32_t handle = 0;
        if (!in.UInt32BE(handle)) Fail(kShortHeader);
        if (handle != expected)
            Fail("Configuration does not match 2 so file not restored in DataLogRecorder::RestoreHeaderData");
    }
    uint16_t crc = 0;
    if (!in.UInt16BE(crc)) Fail(kShortHeader);
    if (crc != Crc16(bytes.first(in.Position() - 2)))
        Fail("Invalid CRC on header so file not restored in DataLogRecorder::RestoreHeaderData");

    DataLogContents contents;
    contents.lastKnownPosition = header.lastKnownPosition;
    // The slots follow the header whose size this recorder's layout gives; the size field is
    // not compared.
    const uint64_t slotSize = layout.SlotSize();
    if (layout.AuxOffset() > bytes.size()) Fail("File read error occurred in DataLogRecorder::RestoreRecordData");
    for (uint32_t k = 0; k < layout.depth; ++k) {
        const std::span<const uint8_t> image = bytes.subspan(static_cast<size_t>(layout.SlotOffset(k)), slotSize);
        Cursor slot(image);
        DataLogSlotImage record;
        uint16_t stored = 0;
        slot.UInt32BE(record.recordNumber);
        slot.DoubleLE(record.time);
        record.values.resize(layout.linkedCount);
        for (DataValue& value : record.values) {
            slot.Byte(value.type);
            slot.DoubleLE(value.value);
        }
        slot.UInt16BE(stored);
        if (stored == Crc16(image.first(image.size() - 2))) contents.records.push_back(std::move(record));
    }

    Cursor aux(bytes, static_cast<size_t>(layout.AuxOffset()));
    for (uint32_t c = 0; c < header.channelCount; ++c) {
        static constexpr const char* kShortAux = "File read error occurred in DataLogRecorder::RestoreAuxChannelData";
        DataLogAuxChannel channel;
        uint32_t count = 0;
        if (!aux.UInt32BE(channel.channel) || !aux.UInt32BE(count)) Fail(kShortAux);
        // A channel holds at most depth values, and its block always has room for depth.
        if (count > layout.depth || aux.Remaining() < 8 * uint64_t{layout.depth}) Fail(kShortAux);
        channel.values.resize(count);
        for (int64_t& value : channel.values) {
            uint64_t bits = 0;
            aux.UInt64BE(bits);
            value = static_cast<int64_t>(bits);
        }
        aux.Skip(8 * uint64_t{layout.depth - count});
        contents.channels.push_back(std::move(channel));
    }
    return contents;
}

std::string ReadDataLogFile(const std::string& path)
{
    std::string bytes;
    switch (ReadRegularFile(path, kDataLogMinFileSize, kDataLogMaxFileSize, bytes)) {
    case FileReadStep::None: return bytes;
    case FileReadStep::Open: Fail("A file open error occurred in DataLogRecorder::ReadLogFile");
    case FileReadStep::NotRegular: Fail("File seek error occurred in DataLogRecorder::ReadLogFile");
    case FileReadStep::Size: Fail("Bad file size occurred in DataLogRecorder::ReadLogFile");
    case FileReadStep::Read: break;
    }
    Fail("File read error 1 occurred in DataLogRecorder::ReadLogFile");
}
